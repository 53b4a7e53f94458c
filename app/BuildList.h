#pragma once
#include <string>
#include <vector>

namespace app {

// The scenes of the game in build order.
inline std::vector<std::string> GameBuildList() { return {"00_LogoScene", "01_TitleScene", "02_GameScene"}; }

}  // namespace app
