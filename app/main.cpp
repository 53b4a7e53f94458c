/*
 * Picks a command by the first argument and runs it, returning its exit status. Help and version
 * requests are answered before any lookup; otherwise FindCommand searches kCommands, the command's
 * spec drives the parsing, and its run function gets the result. A missing or unknown command and
 * bad options print help on standard error and return 2.
 */
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "game/GameRegistry.h"

#ifndef BOMNAL_VERSION
#define BOMNAL_VERSION "0"
#endif

namespace {

struct Command {
    const app::CommandSpec* spec;
    int (*run)(const app::CommandLine&);
    bool needsGame;  // registers the game's behaviours first
};

// The table holds only the addresses of the specs, so it does not depend on them being constructed
// first. The lookup and the help listing both read it, so a new row serves both.
const Command kCommands[] = {
    {&app::kPlayCommand, app::RunPlay, true},
    {&app::kRunCommand, app::RunHeadless, true},
    {&app::kCheckCommand, app::RunCheck, false},
    {&app::kReachCommand, app::RunReach, false},
};

const Command* FindCommand(const std::string& name) {
    for (auto& c : kCommands)
        if (c.spec->name == name) return &c;
    return nullptr;
}

void PrintOverview(FILE* out) {
    std::fprintf(out, "usage: bomnal COMMAND [options]   (bomnal COMMAND --help for its options)\n\n");
    for (auto& c : kCommands) std::fprintf(out, "  %-6s %s\n", c.spec->name.c_str(), c.spec->summary.c_str());
    std::fprintf(out, "\n  --version  print the version and exit\n  --help     show this help and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the name is empty: no command matches, and the overview is printed without
    // a complaint about a name.
    std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h" || (first == "help" && argc == 2)) {
        PrintOverview(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("bomnal %s\n", BOMNAL_VERSION);
        return 0;
    }
    // A lone `help` has returned above, so argv[2] exists here.
    if (first == "help") {
        // `bomnal help run` is `bomnal run --help`.
        if (const Command* c = FindCommand(argv[2])) {
            std::fputs(app::Usage(*c->spec).c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "bomnal: no command %s\n\n", argv[2]);
        PrintOverview(stderr);
        return 2;
    }
    const Command* command = FindCommand(first);
    if (!command) {
        if (!first.empty()) std::fprintf(stderr, "bomnal: no command %s\n\n", first.c_str());
        PrintOverview(stderr);
        return 2;
    }
    auto cl = app::ParseCommandLine(argc, argv, *command->spec);
    // Checked before the errors, so a help request beside a bad option still prints the usage and
    // returns 0.
    if (cl.help) {
        std::fputs(app::Usage(*command->spec).c_str(), stdout);
        return 0;
    }
    if (!cl.errors.empty()) {
        for (auto& e : cl.errors) std::fprintf(stderr, "bomnal %s: %s\n", first.c_str(), e.c_str());
        std::fputs(app::Usage(*command->spec).c_str(), stderr);
        return 2;
    }
    if (command->needsGame) game::RegisterGameBehaviours();
    return command->run(cl);
}
