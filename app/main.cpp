#include <cstdio>
#include <cstring>

#include "app/Commands.h"
#include "game/GameRegistry.h"

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "";
    bool play = std::strcmp(command, "play") == 0;
    bool run = std::strcmp(command, "run") == 0;
    if (!play && !run) {
        std::fprintf(stderr, "usage: bomnal play [options] | bomnal run [options]\n");
        return 2;
    }
    auto cl = app::ParseCommandLine(argc, argv, play ? app::kPlayFlags : app::kRunFlags);
    if (!cl.errors.empty()) {
        for (auto& e : cl.errors) std::fprintf(stderr, "bomnal: %s\n", e.c_str());
        return 2;
    }
    game::RegisterGameBehaviours();
    return play ? app::RunPlay(cl) : app::RunHeadless(cl);
}
