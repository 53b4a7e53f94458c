/*
 * Runs the content check and turns its result into output and an exit status. Faults go to stdout
 * and the count to stderr, so stdout can be piped with nothing but fault lines in it. The status
 * is 0 without faults, 1 with some, and 2 when the folder is missing.
 */
#include <cstdio>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "game/content/ContentCheck.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {

const CommandSpec kCheckCommand = {
    "check",
    "check a content folder (scenario lines, commands, named files, choice files, tables); one fault per line",
    {
        {"content", "DIR", "the content folder to check (default: the bundled game)"},
    }};

int RunCheck(const CommandLine& cl) {
    std::string content = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    // Checked first, so a mistyped path gives one clear message instead of a list of faults.
    if (auto missing = MissingContentFolder(content)) {
        std::fprintf(stderr, "bomnal check: %s\n", missing->c_str());
        return 2;
    }
    auto faults = game::CheckContent(content, {GameBuildList(), {kGameScene}});
    for (auto& f : faults) std::printf("%s\n", f.Text().c_str());
    std::fprintf(stderr, "bomnal check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}

}  // namespace app
