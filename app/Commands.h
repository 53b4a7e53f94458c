#pragma once
#include <string>

#include "app/Options.h"

namespace app {

// `bomnal play`: the game in a window.
int RunPlay(const CommandLine& cl);
// `bomnal run`: a scene headless on the virtual clock.
int RunHeadless(const CommandLine& cl);
// `bomnal check`: the content check, one fault per line; exit 1 on any.
int RunCheck(const CommandLine& cl);
// `bomnal reach`: many autoplay runs in parallel; how often each scenario, choice and branch was reached.
int RunReach(const CommandLine& cl);
// Each command's options, as parsed and as its --help prints them.
extern const CommandSpec kPlayCommand;
extern const CommandSpec kRunCommand;
extern const CommandSpec kCheckCommand;
extern const CommandSpec kReachCommand;

// The message every command gives for a content folder that is not there, or none.
std::optional<std::string> MissingContentFolder(const std::string& folder);

}  // namespace app
