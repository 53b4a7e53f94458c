#pragma once
#include "app/Options.h"

namespace app {

// `bomnal play`: the game in a window.
int RunPlay(const CommandLine& cl);
// `bomnal run`: a scene headless on the virtual clock.
int RunHeadless(const CommandLine& cl);
// `bomnal check`: the content check, one fault per line; exit 1 on any.
int RunCheck(const CommandLine& cl);
// The options of each command that take no value.
extern const std::vector<std::string> kPlayFlags;
extern const std::vector<std::string> kRunFlags;
extern const std::vector<std::string> kCheckFlags;

}  // namespace app
