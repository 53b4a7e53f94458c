#pragma once
// The state of a running app as JSON, for the runner and its tests:
// {"frame", "time", "scene", "prefs", "files", "objects", "state"}.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class App;
}

namespace app {

nlohmann::json DumpState(engine::App& application);
// Writes the dump indented; false (logged) when the file cannot be written.
bool WriteStateDump(engine::App& application, const std::string& file);

}  // namespace app
