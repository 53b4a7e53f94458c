#pragma once
#include <string>
#include <vector>

namespace app {

// The scenes of the game in build order.
inline std::vector<std::string> GameBuildList() { return {"00_LogoScene", "01_TitleScene", "02_GameScene"}; }
// Where play happens, and where the game opens while the logo scene has no layout.
inline const char* kGameScene = "02_GameScene";

}  // namespace app
