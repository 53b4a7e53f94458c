#pragma once
// Runs the headless runner in-process on the game fixture content, as `bomnal run` would.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "game/scenario/DialogueManager.h"

namespace test {

std::string GameContent();

struct RunResult {
    int status = -1;
    std::vector<std::string> lines;     // the log file, line by line
    std::vector<std::string> messages;  // the same without frame and time
    nlohmann::json dump;                // the final state dump
    bool Logged(const std::string& text) const;
    int Count(const std::string& text) const;
};

// `bomnal run --content <fixture> --log … --dump … [args] [--script <script>]`; a data
// folder is made and removed unless args give one.
RunResult RunGame(std::vector<std::string> args, const std::string& script = "");

// The object of a dump by path, or null JSON.
const nlohmann::json& Object(const nlohmann::json& dump, const std::string& path);

// A runner stepped by the test, for checks between frames.
class LiveRun {
public:
    explicit LiveRun(std::vector<std::string> args = {});
    ~LiveRun();
    app::Runner& runner() { return *runner_; }
    game::DialogueManager& dialogue();
    engine::Scene& scene();
    // Runs script lines, each an action; false once the run ended.
    bool Do(const std::string& actions);
    void Frames(int n);
    double Time();
    const std::string& DataFolder() const { return data_; }

private:
    std::string data_;
    std::unique_ptr<app::Runner> runner_;
};

std::string TempFolder(const std::string& tag);

}  // namespace test
