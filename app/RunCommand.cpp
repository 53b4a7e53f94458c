#include "app/Commands.h"

namespace app {

const std::vector<std::string> kRunFlags = {"autoplay"};

// The runner itself lives in Runner.cpp, so tests can drive it in-process.

}  // namespace app
