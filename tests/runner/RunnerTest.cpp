// The runner's interface: options, script actions, log lines, dumps and exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/wait.h>

#include "engine/core/Widgets.h"
#include "engine/store/AtomicFile.h"

#include "tests/runner/Harness.h"

using test::Object;
using test::RunGame;

TEST(Runner, BadArgumentsAndUnreadableFilesExitWithTwo) {
    // Each case is an option and its value; the trace below reads both, so a case needs two
    // entries.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus", "1"},          {"--dt", "0"},           {"--dt", "fast"},
        {"--seed", "-3"},          {"--max-seconds", "x"},  {"--set-int", "HP"},
        {"--set-int", "HP=ten"},   {"--set-float", "=1"},   {"--script", "/nonexistent/script.txt"},
        {"--scene", "NoScene"},    {"--scene", "7"},        {"--content", "/nonexistent/content"},
        {"--log", "/nonexistent/dir/log.txt"}, {"--skip-rate", "1.5"}, {"--skip-rate", "often"},
    };
    for (auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(RunGame(args).status, 2);
    }
    // A script that cannot be used ends with the same status as a bad option.
    for (const char* script : {"jump 3\n", "wait\n", "tap 1\n", "key home\n", "until\n", "slide X\n"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(RunGame({}, script).status, 2);
    }
}

TEST(Runner, LogLinesCarryFrameAndTime) {
    // No scenario is called Gone, which makes the game log a failure in its first frame. One step
    // of 1/60 s is 0.01667, printed as 0.017.
    auto r = RunGame({"--set-string", "NowScene=Gone", "--max-seconds", "0.1"});
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());
    bool found = false;
    for (auto& line : r.lines) {
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d+ \d+\.\d{3} .*)"))) << line;
        found |= line == "1 0.017 Gone시나리오를 불러오지 못했습니다.";
    }
    EXPECT_TRUE(found);
}

TEST(Runner, UntilWaitsForALogLineOrFailsWithOne) {
    auto ok = RunGame({"--set-string", "NowScene=One"}, "# a comment\nuntil-ready\ntap 960 540\nuntil 대화 끝 2\n");
    EXPECT_EQ(ok.status, 0);
    // The limit of one second runs out before the text is logged. The run ends there with status
    // 1, so the five-second wait never starts and the dump's time stays near 1.0 instead of 6.
    auto failed = RunGame({"--set-string", "NowScene=One"}, "until 대화 끝 1\nwait 5\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NEAR(failed.dump["time"].get<double>(), 1.0, 0.02);  // ended at the failure, dumped
    // With no scenario to load, the dialogue does not become ready within the half second.
    EXPECT_EQ(RunGame({"--set-string", "NowScene=Gone"}, "until-ready 0.5\n").status, 1);
}

TEST(Runner, MaxSecondsAndQuitEndTheRunWithZero) {
    auto timed = RunGame({"--max-seconds", "0.5"}, "wait 10\n");
    EXPECT_EQ(timed.status, 0);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, since a run can end only
    // on a frame boundary.
    EXPECT_NEAR(timed.dump["time"].get<double>(), 0.5, 0.02);
    auto quit = RunGame({}, "wait 0.25\nquit\nwait 10\n");
    EXPECT_EQ(quit.status, 0);
    EXPECT_NEAR(quit.dump["time"].get<double>(), 0.25, 0.02);
    EXPECT_EQ(quit.dump["prefs"]["ints"]["HP"], 80);  // the quit callbacks saved
}

TEST(Runner, DtAndTheDumpsShape) {
    // Ten steps of 0.1 s make the one second, hence frame 10 below.
    auto r = RunGame({"--dt", "0.1", "--set-float", "BgmVolume=0.25", "--max-seconds", "1"});
    EXPECT_EQ(r.dump["frame"], 10);
    EXPECT_EQ(r.dump["scene"], nlohmann::json::parse(R"({"index": 2, "name": "02_GameScene"})"));
    EXPECT_FLOAT_EQ(r.dump["prefs"]["floats"]["BgmVolume"].get<float>(), 0.25f);
    EXPECT_TRUE(r.dump["files"].contains("preferences.json"));
    auto& box = Object(r.dump, "Canvas/DialogueBox");
    EXPECT_EQ(box["alpha"], 1.0);
    EXPECT_EQ(box["size"], nlohmann::json::parse("[1800.0, 300.0]"));
    EXPECT_EQ(Object(r.dump, "SettingPanel/Bgm")["audio"]["playing"], false);
    auto& engine = Object(r.dump, "DialogueManager")["behaviours"]["DialogueManager"];
    // References to scene objects are dumped as their paths and sprites as their resource names,
    // so they can be compared as plain text.
    EXPECT_EQ(engine["dialogueText"], "Canvas/DialogueBox/DialogueText");
    EXPECT_EQ(engine["settingController"], "SettingPanel");
    EXPECT_EQ(engine["nameTagSprite"][4], "Sprites/tag_4");
    EXPECT_EQ(engine["line"], nlohmann::json::parse(R"(["최범,첫 줄", "김지유,둘째 줄"])"));
    // The state section repeats the fields found under the object's behaviours; scripts and tests
    // can read them without knowing the object's path.
    EXPECT_EQ(r.dump["state"]["DialogueManager"], engine);
    EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/Tail")["animator"]["bools"]["TailOn"], true);
}

TEST(Runner, AutoplayPlaysAsAPlayerAndReportsBeingStuck) {
    // The end of the scenario hands over to the next-day flow; with nothing there the run
    // stops moving and autoplay reports it.
    auto r = RunGame({"--autoplay", "--max-seconds", "400"});
    EXPECT_EQ(r.Count("대화 끝"), 1);
    // Status 3 tells a stuck run from one that reached --max-seconds, which would end with 0. The
    // time check below confirms it: the report comes well before the 400 seconds are up.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.dump["state"]["DialogueManager"]["b_optionMode"], true);
    EXPECT_LT(r.dump["time"].get<double>(), 200);
}

TEST(Runner, ShotAndDumpWriteFilesMidRun) {
    std::string dir = test::TempFolder("shot");
    auto r = RunGame({}, "until-ready 5\nshot " + dir + "/a.png\ndump " + dir + "/a.json\nwait 1\n");
    ASSERT_EQ(r.status, 0);
    // A PNG file starts with the byte 0x89 and the letters PNG. If the file is missing, value_or
    // gives an empty string and the comparison fails instead of the test crashing.
    EXPECT_EQ(engine::ReadWholeFile(dir + "/a.png").value_or("").substr(0, 4), "\x89PNG");
    auto mid = nlohmann::json::parse(engine::ReadWholeFile(dir + "/a.json").value_or("{}"));
    // The script waits another second after the dump action, so the dump at the end of the run
    // must carry a later time.
    EXPECT_LT(mid["time"].get<double>(), r.dump["time"].get<double>());
    EXPECT_EQ(mid["state"]["DialogueManager"]["nowIndex"], 1);
    std::filesystem::remove_all(dir);
}

TEST(Runner, TheBuiltProgramKeepsTheSameExitStatuses) {
    // Runs the real executable through the shell, to check that the statuses survive the way out
    // of main. std::system returns a wait status, not the exit code, so it has to be unpacked; a
    // program that did not exit normally counts as -1, which matches none of the expected values.
    auto status = [](const std::string& args) {
        std::string command = std::string(BOMNAL_BINARY) + " run --content " + test::GameContent() + " " + args +
                              " >/dev/null 2>&1";
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("--max-seconds 0.2"), 0);
    EXPECT_EQ(status("--bogus 1"), 2);
    // A bare word that belongs to no option is refused like an unknown option.
    EXPECT_EQ(status("stray"), 2);
    EXPECT_EQ(status("--set-string NowScene=One --autoplay"), 3);
}

TEST(Runner, SlideSetsTheSliderAndFiresItsHandler) {
    test::LiveRun run;
    // One frame runs before the slider is looked up and listened to.
    run.Frames(1);
    auto* slider = run.scene().FindPath("SettingPanel/BgmVolumeSlider")->GetComponent<engine::Slider>();
    int fired = 0;
    slider->AddListener([&](float) { ++fired; });
    // The second line sets the value the slider already has, so a handler that fired on changes
    // alone would give a count of 1.
    run.Do("slide BgmVolumeSlider 0.3\nslide BgmVolumeSlider 0.3");
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    EXPECT_EQ(fired, 2);  // also when it already stood there
}
