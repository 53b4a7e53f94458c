#include <cstdio>

#include "app/Commands.h"

namespace app {

const std::vector<std::string> kPlayFlags = {"fullscreen"};

int RunPlay(const CommandLine&) {
    std::fprintf(stderr, "bomnal play: the window front end is not built yet; use bomnal run\n");
    return 1;
}

}  // namespace app
