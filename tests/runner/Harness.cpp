/*
 * Drives the game's headless runner inside the test process, as one complete run or stepped by the
 * test. Both ways build an argv as the command line would and pass it through
 * app::ParseCommandLine, so option parsing is exercised too. A complete run leaves its log and
 * dump in a work folder, and both are read into a RunResult before the folder is removed. A
 * LiveRun instead holds a started app::Runner until its destructor, and its accessors look up the
 * current scene on each call.
 */
#include "tests/runner/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Commands.h"
#include "engine/store/AtomicFile.h"
#include "tests/support/TestApp.h"

namespace test {
namespace fs = std::filesystem;

std::string GameContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/game/content"; }

std::string TempFolder(const std::string& tag) { return FreshFolder(tag); }

bool RunResult::Logged(const std::string& text) const { return Count(text) > 0; }

// Counts messages, not occurrences: a message that holds the text twice adds one.
int RunResult::Count(const std::string& text) const {
    int n = 0;
    for (auto& m : messages)
        if (m.find(text) != std::string::npos) ++n;
    return n;
}

RunResult RunGame(std::vector<std::string> args, const std::string& script) {
    std::string work = FreshFolder("run");
    std::vector<std::string> argv = {"bomnal", "run", "--content", GameContent(), "--log", work + "/log.txt",
                                     "--dump", work + "/dump.json"};
    // The screens tests pass their own --content here and rely on it winning over the default
    // before it.
    argv.insert(argv.end(), args.begin(), args.end());
    if (!script.empty()) {
        std::ofstream(work + "/script.txt") << script;
        argv.insert(argv.end(), {"--script", work + "/script.txt"});
    }
    std::vector<char*> raw;
    // The pointers lead into argv's strings, so argv must not change from here until parsing is
    // done.
    for (auto& a : argv) raw.push_back(a.data());
    auto cl = app::ParseCommandLine(static_cast<int>(raw.size()), raw.data(), app::kRunCommand);
    RunResult result;
    result.status = app::RunHeadless(cl);
    if (auto log = engine::ReadWholeFile(work + "/log.txt")) {
        std::istringstream in(*log);
        for (std::string line; std::getline(in, line);) {
            result.lines.push_back(line);
            // Cuts after the second space: in "1 0.017 Gone" the spaces are at 1 and 7, so the
            // message starts at 8. A line with fewer than two spaces is kept whole.
            size_t a = line.find(' ');
            size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
            result.messages.push_back(b == std::string::npos ? line : line.substr(b + 1));
        }
    }
    if (auto dump = engine::ReadWholeFile(work + "/dump.json")) result.dump = nlohmann::json::parse(*dump, nullptr, false);
    fs::remove_all(work);
    return result;
}

// The result points into the dump, which must outlive it.
const nlohmann::json& Object(const nlohmann::json& dump, const std::string& path) {
    static const nlohmann::json none;
    if (!dump.contains("objects")) return none;
    for (auto& o : dump["objects"])
        if (o.value("path", "") == path) return o;
    return none;
}

LiveRun::LiveRun(std::vector<std::string> args) {
    bool ownData = true;
    // With the caller's own --data, data_ stays empty and the destructor leaves that folder alone.
    for (auto& a : args)
        if (a == "--data") ownData = false;
    std::vector<std::string> argv = {"bomnal", "run", "--content", GameContent(), "--log", "/dev/null"};
    if (ownData) {
        data_ = FreshFolder("live");
        argv.insert(argv.end(), {"--data", data_});
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    auto cl = app::ParseCommandLine(static_cast<int>(raw.size()), raw.data(), app::kRunCommand);
    app::RunOptions options;
    auto error = app::ParseRunOptions(cl, options);
    EXPECT_FALSE(error) << *error;
    runner_ = std::make_unique<app::Runner>(options);
    EXPECT_TRUE(runner_->Start());
}

LiveRun::~LiveRun() {
    runner_->Finish();
    runner_.reset();
    if (!data_.empty()) fs::remove_all(data_);
}

game::DialogueManager& LiveRun::dialogue() { return *game::DialogueManager::Find(&scene()); }
engine::Scene& LiveRun::scene() { return *runner_->App().CurrentScene(); }

bool LiveRun::Do(const std::string& actions) {
    std::vector<app::ScriptAction> script;
    // The whole text is parsed before the first action runs.
    auto error = app::ParseScript(actions, script);
    EXPECT_FALSE(error) << *error;
    for (auto& a : script)
        if (!runner_->Do(a)) return false;
    return true;
}

void LiveRun::Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
}

double LiveRun::Time() { return runner_->App().GetClock().Time(); }

}  // namespace test
