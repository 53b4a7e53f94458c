#pragma once
// The per-user data folder where everything the game writes lives. Set once at
// start-up (the platform's preference folder, or --data); never the content folder.
#include <string>

namespace engine {

void SetDataFolder(const std::string& folder);
const std::string& DataFolder();
// The platform's per-user folder for this app, created if needed.
std::string DefaultDataFolder();

}  // namespace engine
