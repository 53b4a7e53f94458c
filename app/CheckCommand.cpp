#include <cstdio>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "game/content/ContentCheck.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {

const std::vector<std::string> kCheckFlags = {};

int RunCheck(const CommandLine& cl) {
    for (auto& [name, value] : cl.ordered)
        if (name != "content") {
            std::fprintf(stderr, "bomnal check: unknown option --%s\n", name.c_str());
            return 2;
        }
    auto faults = game::CheckContent(cl.Get("content", BOMNAL_DEFAULT_CONTENT), GameBuildList());
    for (auto& f : faults) std::printf("%s\n", f.Text().c_str());
    std::fprintf(stderr, "bomnal check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}

}  // namespace app
