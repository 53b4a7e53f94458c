#include <cstdio>
#include <cstring>

#include "app/Commands.h"
#include "game/GameRegistry.h"

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "";
    bool play = std::strcmp(command, "play") == 0;
    bool run = std::strcmp(command, "run") == 0;
    bool check = std::strcmp(command, "check") == 0;
    if (!play && !run && !check) {
        std::fprintf(stderr, "usage: bomnal play [options] | bomnal run [options] | bomnal check [--content DIR]\n");
        return 2;
    }
    auto cl = app::ParseCommandLine(argc, argv, play ? app::kPlayFlags : run ? app::kRunFlags : app::kCheckFlags);
    if (!cl.errors.empty()) {
        for (auto& e : cl.errors) std::fprintf(stderr, "bomnal: %s\n", e.c_str());
        return 2;
    }
    if (check) return app::RunCheck(cl);
    game::RegisterGameBehaviours();
    return play ? app::RunPlay(cl) : app::RunHeadless(cl);
}
