// Saved progress: first start, continuing, the ability file, saving at quit, the reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/core/Widgets.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/DataManager.h"
#include "game/state/SaveNotice.h"
#include "tests/runner/Harness.h"

using test::Object;
using test::RunGame;

namespace {
// Follows saved progress from the first start to the reset: how it is loaded, brought into range,
// shown in the status bar and written back. The scenario name and the stats live in the
// preferences, the abilities in a JSON file of their own, and DataManager brings the two together.
// A test plants its starting state through --set arguments or by writing files into a folder that
// it hands over with --data. Afterwards it reads the dump of a finished run, or the live
// DataManager and the files on disk. Loading happens in the first frames, so live tests step the
// run before they touch its values.
void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

TEST(Progress, FirstStartCreatesTheAbilityFileAndPlaysStartSceneWithTheLayoutStatusBar) {
    test::LiveRun run;
    const std::string file = run.DataFolder() + "/PlayerData/AbilityJsonFile.json";
    // Building the run creates no ability file yet; it appears with the first frame.
    EXPECT_FALSE(engine::FileExists(file));
    run.Frames(1);
    // The first file is compact. Later saves are indented, so the two forms show which code wrote
    // the file.
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), R"({"ability":[]})");
    ASSERT_TRUE(run.Do("until-ready 5"));
    auto& data = game::DataManager::GetInstance();
    EXPECT_EQ(data.nowScene, "StartScene");
    EXPECT_EQ(std::vector<int>({data.HP, data.MP, data.IQ, data.money, data.jy_love, data.hn_love, data.rl_love, data.day}),
              std::vector<int>({80, 80, 0, 5000, 0, 0, 0, 0}));
    EXPECT_TRUE(data.ability.empty());
    EXPECT_EQ(run.dialogue().nowScenario, "StartScene");
    EXPECT_EQ(run.dialogue().dialogueText->Text(), "첫 줄");
    // The status bar keeps the layout's values for a new game.
    auto* hp = run.scene().FindPath("Canvas/StatusBar/HpMask/HpBar");
    // These are the layout's own numbers. A bar placed from saved stats has z 0, and its label
    // shows a number instead of "layout", as the next test checks.
    EXPECT_EQ(hp->localPosition, (engine::Vec3{-123, 7, 5}));
    EXPECT_EQ(data.hpText->Text(), "layout");
}

TEST(Progress, ContinuingPlacesTheBarsAndLabelsAndPlaysTheSavedScenario) {
    auto r = RunGame({"--set-string", "NowScene=Continue", "--set-int", "HP=50", "--set-int", "MP=100", "--set-int",
                      "Money=1200"},
                     "until-ready 5\n");
    ASSERT_EQ(r.status, 0);
    auto hp = Object(r.dump, "Canvas/StatusBar/HpMask/HpBar")["pos"];
    auto mp = Object(r.dump, "Canvas/StatusBar/MpMask/MpBar")["pos"];
    // A full bar rests at x 0 and a lower value moves it to the left. HP 50 therefore stands at
    // -150, while MP 100 does not move at all. Each bar keeps its own height, 7 and 3.
    EXPECT_EQ(hp, nlohmann::json::parse("[-150.0, 7.0, 0.0]"));
    EXPECT_EQ(mp, nlohmann::json::parse("[0.0, 3.0, 0.0]"));
    EXPECT_EQ(Object(r.dump, "Canvas/StatusBar/HpText")["text"], "50");
    EXPECT_EQ(Object(r.dump, "Canvas/StatusBar/MpText")["text"], "100");
    EXPECT_EQ(Object(r.dump, "Canvas/StatusBar/MoneyText")["text"], "1200");
    auto& dialogue = r.dump["state"]["DialogueManager"];
    EXPECT_EQ(dialogue["nowScenario"], "Continue");
    EXPECT_EQ(dialogue["nowIndex"], 1);
    EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "이어하기 첫 줄");
}

TEST(Progress, AbilityOrderSurvivesALoadAndASave) {
    std::string data = test::TempFolder("abilities");
    // B stands before A on purpose: a load or save that sorted the names would turn them round.
    WriteFile(data + "/PlayerData/AbilityJsonFile.json", "{\n    \"ability\": [\"B능력\", \"A능력\"]\n}");
    auto r = RunGame({"--data", data, "--max-seconds", "0.5"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["state"]["DataManager"]["ability"], nlohmann::json::parse(R"(["B능력", "A능력"])"));
    // Saved at quit, indented, in the same order.
    std::string saved = r.dump["files"]["PlayerData/AbilityJsonFile.json"];
    EXPECT_EQ(saved, "{\n    \"ability\": [\n        \"B능력\",\n        \"A능력\"\n    ]\n}");
    std::filesystem::remove_all(data);
}

TEST(Progress, ADamagedAbilityFileGivesNoAbilitiesAndIsKeptAside) {
    // Covers text that is not JSON, a list of the wrong type, a list with one wrong element, a
    // root that is no object, and an object without the list. One bad element rejects the whole
    // list, so the good "A" next to the 1 is not kept either. A missing list counts as damage here
    // and is not quietly filled in.
    for (std::string bad : {"not json", R"({"ability": "A"})", R"({"ability": [1, "A"]})", R"(["A"])", R"({})"}) {
        SCOPED_TRACE(bad);
        std::string data = test::TempFolder("damaged");
        WriteFile(data + "/PlayerData/AbilityJsonFile.json", bad);
        auto r = RunGame({"--data", data, "--max-seconds", "0.2"});
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(r.Logged("능력 파일이 손상되어"));
        EXPECT_EQ(r.dump["state"]["DataManager"]["ability"], nlohmann::json::array());
        // The player's file is kept exactly as it was under the new name, while the save at quit
        // puts an empty, valid one in its place.
        EXPECT_EQ(r.dump["files"]["PlayerData/AbilityJsonFile.json.damaged"], bad);
        EXPECT_EQ(r.dump["files"]["PlayerData/AbilityJsonFile.json"], "{\n    \"ability\": []\n}");
        std::filesystem::remove_all(data);
    }
}

TEST(Progress, QuitSavesAndASecondRunContinues) {
    std::string data = test::TempFolder("continue");
    auto first = RunGame({"--data", data, "--set-string", "NowScene=Continue", "--max-seconds", "0.5"});
    ASSERT_EQ(first.status, 0);
    auto& ints = first.dump["prefs"]["ints"];
    // No stats were given at the start, so these are the values of a new game, written by the save
    // at quit.
    EXPECT_EQ(ints["HP"], 80);
    EXPECT_EQ(ints["Money"], 5000);
    EXPECT_EQ(first.dump["prefs"]["strings"]["NowScene"], "Continue");

    // Change the saved stats by hand, as a later day would have.
    {
        engine::PreferenceStore::Open(data);
        engine::PreferenceStore::SetInt("HP", 42);
        // No app is running between the two games, so there is no end of frame that would write
        // the change. It has to be flushed by hand.
        engine::PreferenceStore::Flush();
    }
    // Started without a scenario argument, so the name it continues with can only come from the
    // first run's save.
    auto second = RunGame({"--data", data, "--max-seconds", "0.5"});
    EXPECT_EQ(second.dump["state"]["DataManager"]["HP"], 42);
    EXPECT_EQ(second.dump["state"]["DialogueManager"]["nowScenario"], "Continue");
    EXPECT_EQ(Object(second.dump, "Canvas/StatusBar/HpText")["text"], "42");
    std::filesystem::remove_all(data);
}

TEST(Progress, QuittingBeforeTheLoadOrAfterAMissingScenarioKeepsTheSave) {
    // Quitting before the first frame must not write the unloaded zeros over the save.
    auto early = RunGame({"--set-int", "HP=33", "--set-string", "NowScene=Continue", "--max-seconds", "0"});
    EXPECT_EQ(early.dump["prefs"]["ints"]["HP"], 33);
    // "Money" is among the values saved at quit, as the test above shows. Its absence means that
    // no save took place at all.
    EXPECT_FALSE(early.dump["prefs"]["ints"].contains("Money"));
    // A saved scenario that no longer exists keeps its name rather than an empty one.
    auto missing = RunGame({"--set-string", "NowScene=Gone", "--max-seconds", "0.5"});
    EXPECT_TRUE(missing.Logged("Gone시나리오를 불러오지 못했습니다."));
    EXPECT_EQ(missing.dump["prefs"]["strings"]["NowScene"], "Gone");
}

TEST(Progress, GetStatAmountKnowsTheConditionNames) {
    test::LiveRun run;
    run.Frames(2);
    auto& data = game::DataManager::GetInstance();
    // Seven different values, none of them 0, so a name that leads to the wrong stat shows up at
    // once and 0 is left to mean unknown.
    data.HP = 1, data.MP = 2, data.IQ = 3, data.money = 4, data.jy_love = 5, data.hn_love = 6, data.rl_love = 7;
    struct Case {
        const char* stat;
        int value;
    };
    // The names must match exactly: "체력" gives 1, but the same word with a space behind it is
    // unknown and gives 0, as does the empty name.
    for (Case c : {Case{"체력", 1}, {"정신력", 2}, {"지능", 3}, {"돈", 4}, {"지유애정도", 5}, {"한나애정도", 6},
                   {"루리애정도", 7}, {"지유호감도", 0}, {"체력 ", 0}, {"", 0}}) {
        // Remembers the length of the log, because the last line could otherwise be the message of
        // an earlier case.
        size_t before = run.runner().LogLines().size();
        EXPECT_EQ(data.GetStatAmount(c.stat), c.value) << c.stat;
        bool logged = run.runner().LogLines().size() > before &&
                      run.runner().LogLines().back() == "스탯을 잘못 기입했습니다";
        EXPECT_EQ(logged, c.value == 0) << c.stat;
    }
}

TEST(Progress, TheResetClearsProgressAndIsNotSavedOver) {
    test::LiveRun run({"--set-string", "NowScene=Continue", "--set-int", "HP=10", "--set-int", "jyIndex=3"});
    run.Frames(2);
    auto& data = game::DataManager::GetInstance();
    data.ability = {"A"};
    // Puts an ability into the file first, so that the reset has something to clear and the old
    // save can be told from the new one.
    data.SaveData();
    data.DeleteAllData();
    const std::string root = run.DataFolder();
    // The reset's files move together: until the whole reset is written, the old save stands.
    run.Frames(1);
    // One frame after the request the file still holds "A". The second frame replaces it along
    // with the random event file and the preferences, so no frame shows half a reset.
    EXPECT_EQ(engine::ReadWholeFile(root + "/PlayerData/AbilityJsonFile.json").value_or(""), "{\n    \"ability\": [\n        \"A\"\n    ]\n}");
    run.Frames(1);
    EXPECT_EQ(engine::ReadWholeFile(root + "/Resources/NextDayData/RandomEventSaveFile.json").value_or(""),
              R"({"savedRandomEvent":[],"index":0})");
    EXPECT_EQ(engine::ReadWholeFile(root + "/PlayerData/AbilityJsonFile.json").value_or(""), "{\n    \"ability\": []\n}");
    EXPECT_EQ(engine::ReadWholeFile(engine::PreferenceStore::FilePath()).value_or("").find("NowScene"), std::string::npos);
    for (const char* key : {"NowScene", "HP", "Money", "Day", "jyIndex", "LastRepeatIndex"})
        EXPECT_FALSE(engine::PreferenceStore::HasKey(key)) << key;
    // The title load follows a second later; a quit meanwhile must not bring the progress back.
    run.runner().App().Quit();
    // A normal quit saves the current progress, which would bring the name and the abilities back.
    // After a reset that save must not happen.
    EXPECT_FALSE(engine::PreferenceStore::HasKey("NowScene"));
    EXPECT_EQ(engine::ReadWholeFile(root + "/PlayerData/AbilityJsonFile.json").value_or(""), "{\n    \"ability\": []\n}");
}

TEST(Progress, NothingIsStoredBetweenTheResetAndTheTitle) {
    // The demo's end resets progress; its scenario still jumps before the title shows.
    test::LiveRun run({"--set-string", "NowScene=DemoEnd"});
    auto& d = run.dialogue();
    // Waits for the jump that follows the reset, for at most 600 frames, so a scenario that gets
    // stuck fails the check below instead of hanging.
    for (int i = 0; i < 600 && d.nowScenario != "Continue"; ++i) run.Frames(1);
    ASSERT_EQ(d.nowScenario, "Continue");
    // A jump normally stores the name of its target. Two more frames give such a write time to
    // come through before the key is looked up.
    run.Frames(2);
    EXPECT_FALSE(engine::PreferenceStore::HasKey("NowScene"));
}

TEST(Progress, ExtremeSavedValuesAreBroughtIntoRange) {
    auto r = RunGame({"--set-int", "Day=2147483647", "--set-int", "HP=500", "--set-int", "MP=-3", "--set-int",
                      "Money=-2147483648", "--set-int", "JiyooLove=-40", "--max-seconds", "0.2"});
    ASSERT_EQ(r.status, 0);
    auto& state = r.dump["state"]["DataManager"];
    EXPECT_EQ(state["day"], game::DataManager::kMaxDay);
    // HP 500 comes down to 100, while MP -3 and the lowest possible int for money both come up to
    // 0.
    EXPECT_EQ(state["HP"], 100);
    EXPECT_EQ(state["MP"], 0);
    EXPECT_EQ(state["money"], 0);
    EXPECT_EQ(state["jy_love"], -40);  // love has no bounds
    EXPECT_TRUE(r.Logged("저장된 능력치가 범위를 벗어나 고쳤습니다."));
    // Advancing stops at the last day instead of wrapping to a negative one.
    struct Case {
        int from, step, to;
    };
    // Two days on from the day before the last would pass the limit, so the result stops at
    // kMaxDay. A negative day counts as 0 before the step is added: from -9 with step 1 the answer
    // is 1 and not -8.
    for (Case c : {Case{0, 1, 1}, {5, 2, 7}, {game::DataManager::kMaxDay - 1, 2, game::DataManager::kMaxDay},
                   {game::DataManager::kMaxDay, 1, game::DataManager::kMaxDay}, {-9, 1, 1}})
        EXPECT_EQ(game::DataManager::AdvancedDay(c.from, c.step), c.to) << c.from << "+" << c.step;
}

// A full disk or a read-only folder: a few log lines, one notice, no retry every frame.
TEST(Progress, AFailingDiskIsToldOnceAndTriedAgainOnlyAtTheNextChange) {
    test::LiveRun run;
    run.Frames(2);
    engine::LogCapture log;
    int tries = 0;
    // Fails at the first step of each write, so counting Open counts the attempts. The errno value
    // set here is the reason that the log message is made from.
    engine::SetWriteFaultHook([&](engine::WriteStep step) {
        if (step == engine::WriteStep::Open) ++tries;
        errno = ENOSPC;
        return false;
    });
    engine::PreferenceStore::SetInt("HP", 1);
    run.Frames(60);
    EXPECT_EQ(tries, 1);  // not again every frame
    for (int i = 0; i < 5; ++i) {
        engine::PreferenceStore::SetInt("HP", 2 + i);  // each change tries again
        run.Frames(1);
    }
    game::DataManager::GetInstance().SaveData();
    // One attempt for the first change, five for the changes in the loop and one for SaveData make
    // seven, although sixty idle frames passed in between.
    EXPECT_EQ(tries, 7);
    EXPECT_EQ(log.Count("the disk is full"), 1);
    auto* box = run.scene().FindPath("Canvas/SaveNotice");
    EXPECT_TRUE(box->ActiveSelf());
    // The notice shows the fixed message, whatever the reason for the failure; the details are
    // left to the log.
    EXPECT_EQ(box->FindChild("SaveNoticeText")->GetComponent<engine::TextLabel>()->Text(), game::SaveNotice::kMessage);
    // Four seconds at 60 Hz, enough for the notice to go away by itself without a tap.
    run.Frames(60 * 4);
    EXPECT_FALSE(box->ActiveSelf());

    errno = 0;
    engine::SetWriteFaultHook([](engine::WriteStep) {
        errno = EROFS;
        return false;
    });
    engine::PreferenceStore::SetInt("HP", 9);
    run.Frames(3);
    EXPECT_EQ(log.Count("read-only"), 1);  // a new kind is told once too
    EXPECT_FALSE(box->ActiveSelf());       // but the player was told already

    // With the disk working again, the next change is written in its frame and the recovery is
    // logged. The file then holds the latest value, 10, and not one of those that failed.
    engine::SetWriteFaultHook(nullptr);
    engine::PreferenceStore::SetInt("HP", 10);
    run.Frames(1);
    EXPECT_TRUE(log.Contains("works again"));
    auto saved = engine::ParseJson(engine::ReadWholeFile(engine::PreferenceStore::FilePath()).value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["HP"]["value"], 10);
}
