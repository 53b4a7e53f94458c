// The change of day in the game scene, driven through the runner like a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Manager.h"
#include "engine/core/Widgets.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"
#include "game/calendar/RandomEventSaveFile.h"
#include "game/calendar/NextDayManager.h"
#include "game/sound/SoundManager.h"
#include "game/state/DataManager.h"
#include "tests/runner/Harness.h"

using engine::Manager;
using game::DataManager;
using game::NextDayManager;

namespace {

std::string DaysContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/days/content"; }

// A live run on the days fixture with shortcuts to what the tests read. Extra arguments follow
// --content, so a test can start on a chosen day and scenario with --set-int and --set-string.
struct Days {
    test::LiveRun run;
    explicit Days(std::vector<std::string> args = {})
        : run([&] {
              std::vector<std::string> all = {"--content", DaysContent()};
              all.insert(all.end(), args.begin(), args.end());
              return all;
          }()) {}
    // Dereferenced without a check, as is `data()`: call them only while the game scene and its
    // managers exist.
    NextDayManager& next() { return *Manager<NextDayManager>::Existing(); }
    DataManager& data() { return *Manager<DataManager>::Existing(); }
    std::string Label(const char* path) {
        return run.scene().FindPath(std::string("Canvas/DateBox/") + path)->GetComponent<engine::TextLabel>()->Text();
    }
    // Counts log lines equal to `text` as a whole; a line that merely contains it does not count.
    long Count(const std::string& text) {
        auto& lines = run.runner().LogLines();
        return std::count(lines.begin(), lines.end(), text);
    }
    // Plays the day's one line, then waits until the panel waits for its button.
    void ToPanel() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(run.Do("until-ready 10\ntap 960 540\nuntil 대화 끝 10"));
        // Steps one frame at a time, at most 200, so the test stops on the first frame at which
        // the button is waited for.
        for (int i = 0; i < 200 && !next().WaitingButton(); ++i) run.Frames(1);
        ASSERT_NE(next().WaitingButton(), nullptr);
    }
};

}  // namespace

// The second click arrives when the first has already begun the change of day. Were it counted
// too, the day would be 2 instead of 1.
TEST(DayFlow, ADoubleTapAdvancesOneDayAndTheNewDayStartsClean) {
    Days d;
    d.ToPanel();
    EXPECT_TRUE(d.run.dialogue().b_ClickedSkip);  // no skipping while the panel is up
    ASSERT_TRUE(d.run.Do("click NextDayButton\nclick NextDayButton"));
    ASSERT_TRUE(d.run.Do("until-ready 10"));
    EXPECT_EQ(d.data().day, 1);
    auto* panel = d.run.scene().FindPath("Canvas/NextScenePanel");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetComponent<engine::Group>()->alpha, 0);
    EXPECT_FALSE(d.run.dialogue().b_ClickedSkip);
    EXPECT_FALSE(d.run.scene().FindPath("Canvas/FadeBox")->ActiveSelf());
}

TEST(DayFlow, FromASaturdayTheDayAdvancesByTwo) {
    struct Case {
        int from, to;
    };
    // Day 0 is Friday, 5 March, and day 1 the Saturday. From day 1 the Sunday, day 2, is skipped
    // and Monday, day 3, comes next.
    for (Case c : {Case{0, 1}, Case{1, 3}}) {
        Days d({"--set-int", "Day=" + std::to_string(c.from), "--set-string", "NowScene=Rep1"});
        d.ToPanel();
        ASSERT_TRUE(d.run.Do("click NextDayButton\nuntil-ready 10"));
        EXPECT_EQ(d.data().day, c.to) << "from " << c.from;
    }
}

TEST(DayFlow, TheDateChangesOnlyWhileTheScreenIsBlack) {
    Days d;
    d.ToPanel();
    EXPECT_EQ(d.Label("DateText"), "3월 5일");
    ASSERT_TRUE(d.run.Do("click NextDayButton"));
    auto* fade = d.run.scene().FindPath("Canvas/FadeBox")->GetComponent<engine::Image>();
    bool changed = false;
    for (int i = 0; i < 400 && !changed; ++i) {
        // Read before the frame is stepped: the frame that changes the date may also alter the
        // fade, so the value afterwards would not tell what was on screen before.
        float alphaBefore = fade->color.a;
        d.run.Frames(1);
        if (d.Label("DateText") != "3월 5일") {
            changed = true;
            EXPECT_EQ(alphaBefore, 1.0f);  // the last frame drawn before the change was all black
        }
    }
    // Without this, a date that never changed within the 400 frames would pass unnoticed, as the
    // check on the alpha would not have run.
    EXPECT_TRUE(changed);
    EXPECT_EQ(d.Label("YoilText"), "토요일");
}

TEST(DayFlow, MusicStoppedAtTheEndOfADayPlaysAgainTheNextDay) {
    Days d;
    // Looks the channel up at each use, so no pointer is kept across the change of day.
    auto bgm = [&] { return d.run.scene().FindPath("SettingPanel/Bgm")->GetComponent<engine::AudioChannel>(); };
    ASSERT_TRUE(d.run.Do("until-ready 10"));
    EXPECT_TRUE(bgm()->IsPlaying());
    d.ToPanel();
    EXPECT_FALSE(bgm()->IsPlaying());
    ASSERT_TRUE(d.run.Do("click NextDayButton\nuntil-ready 10"));
    EXPECT_TRUE(bgm()->IsPlaying());
    EXPECT_EQ(engine::NameOf(bgm()->clip), "2_Bgm/song");
}

// The fixture has no file for this scenario, so there is no line to play. The test therefore waits
// for the button itself instead of calling `ToPanel`, which needs a dialogue that ends.
TEST(DayFlow, AMissingSavedScenarioShowsTheNextDayPanel) {
    Days d({"--set-string", "NowScene=RemovedSinceTheSave", "--set-int", "Day=3"});
    for (int i = 0; i < 200 && !d.next().WaitingButton(); ++i) d.run.Frames(1);
    ASSERT_NE(d.next().WaitingButton(), nullptr);
    // The panel holds the engine as the end of a scenario does: a tap on the stage is no new end.
    EXPECT_TRUE(d.run.dialogue().b_optionMode);
    ASSERT_TRUE(d.run.Do("tap 960 540\nwait 1.5"));
    // No scenario was played, so the log must hold no end of one, not even after the tap.
    EXPECT_EQ(d.Count("대화 끝"), 0);
    EXPECT_EQ(d.run.scene().FindPath("Canvas/NextScenePanel")->GetComponent<engine::Group>()->alpha, 1);
    ASSERT_TRUE(d.run.Do("click NextDayButton\nuntil-ready 10"));
    // Day 3 is Monday, 8 March, so the next is day 4, whose event carries the date 9 March.
    EXPECT_EQ(d.data().day, 4);
    EXPECT_EQ(d.run.dialogue().nowScenario, "ev_2027-03-09_x");
}

namespace {
// The saved values as the disk has them now, as a kill would leave them.
nlohmann::json SavedPrefs() {
    // Reads the file anew at each call, past the values the running game holds in memory. A
    // missing or unreadable file gives an empty object.
    auto text = engine::ReadWholeFile(engine::PreferenceStore::FilePath());
    auto json = text ? engine::ParseJson(*text) : std::nullopt;
    return json ? *json : nlohmann::json::object();
}
// Each saved entry is an object with its content under "value". A key not yet saved gives -1,
// which no saved day equals.
int SavedInt(const char* key) {
    auto prefs = SavedPrefs();
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1;
}
}  // namespace

TEST(DayFlow, TheNewDayIsSavedWholeOnceItsScenarioStartsAndAgainInTheBackground) {
    Days d;
    d.ToPanel();
    // Taken from disk before the click, so the loop compares with whatever the last save really
    // held.
    const int before = SavedInt("Day");
    const auto beforeScene = SavedPrefs()["NowScene"];
    ASSERT_TRUE(d.run.Do("click NextDayButton"));
    // While the day changes, the disk keeps the last save: never a later scenario with an earlier day.
    for (int i = 0; i < 400 && d.run.dialogue().nowScenario == beforeScene["value"]; ++i) {
        // The checks follow the step, so they also cover the frame in which `nowScenario` changes:
        // even then the disk must still hold the old day with the old scenario.
        d.run.Frames(1);
        EXPECT_EQ(SavedInt("Day"), before);
        EXPECT_EQ(SavedPrefs()["NowScene"], beforeScene);
    }
    ASSERT_TRUE(d.run.Do("until-ready 10"));
    d.run.Frames(1);
    EXPECT_EQ(SavedInt("Day"), 1);
    EXPECT_EQ(SavedPrefs()["NowScene"]["value"], d.run.dialogue().nowScenario);
    auto random = engine::ReadWholeFile(game::RandomEventSaveFile::FilePath()).value_or("");
    // Compares the whole text with the manager's record in memory, so the random events on disk
    // must belong to the same state as the day and scenario checked above. A missing file reads as
    // "" and fails.
    EXPECT_EQ(random, engine::ToJson(d.next().randomEventSaveFile));

    // A phone may end a backgrounded app without a quit.
    d.data().HP = 33;
    // HP was changed in memory only. The queued event is handled in the next frame, and only a
    // save made there can bring 33 to the disk.
    d.run.runner().Platform().QueueBackground();
    d.run.Frames(1);
    EXPECT_EQ(SavedInt("HP"), 33);
}

TEST(DayFlow, AMissingNextScenarioIsSavedUnderItsOwnDay) {
    // Day 5's event has no file: the day offers its panel again, and so does continuing.
    const std::string data = test::TempFolder("missing-next");
    // Both `RunGame` calls share this data folder, so the second continues from what the first
    // saved.
    const std::vector<std::string> common = {"--content", DaysContent(), "--data", data};
    auto first = test::RunGame(
        [&] {
            auto a = common;
            // Starts on day 4, 9 March, whose event exists. The click leads to day 5, 10 March,
            // whose event does not.
            a.insert(a.end(), {"--set-int", "Day=4", "--set-string", "NowScene=ev_2027-03-09_x"});
            return a;
        }(),
        "until-ready 10\ntap 960 540\nuntil 대화 끝 10\nwait 2\nclick NextDayButton\nuntil ev_2027-03-10_gone시나리오 10\nwait 4\nquit\n");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.dump["prefs"]["ints"]["Day"], 5);
    EXPECT_EQ(first.dump["prefs"]["strings"]["NowScene"], "ev_2027-03-10_gone");
    // Only day 4's scenario ended; showing the panel for the missing one must not count as another
    // end.
    EXPECT_EQ(first.Count("대화 끝"), 1);

    // Without a quit (a phone may end the app) the disk holds the same pair.
    {
        Days d({"--set-int", "Day=4", "--set-string", "NowScene=ev_2027-03-09_x"});
        d.ToPanel();
        ASSERT_TRUE(d.run.Do("click NextDayButton\nuntil ev_2027-03-10_gone시나리오 10"));
        for (int i = 0; i < 300 && !d.next().WaitingButton(); ++i) d.run.Frames(1);
        d.run.Frames(2);
        EXPECT_EQ(SavedInt("Day"), 5);
        EXPECT_EQ(SavedPrefs()["NowScene"]["value"], "ev_2027-03-10_gone");
    }
    // Sets neither day nor scenario: both come from the save. The missing scenario brings up day
    // 5's panel, and the click leads to day 6.
    auto second = test::RunGame(common, "wait 3\nclick NextDayButton\nuntil-ready 10\n");
    EXPECT_TRUE(second.Logged("저장된 시나리오가 없어 다음 날 버튼을 띄웁니다."));
    EXPECT_EQ(second.dump["state"]["DataManager"]["day"], 6);
    std::filesystem::remove_all(data);
}

// The click leads from day 12 to day 13, both without a line in the calendar. However often a day
// is looked up, its message may appear only once.
TEST(DayFlow, ADayPastTheCalendarIsReportedOncePerDay) {
    Days d({"--set-int", "Day=12", "--set-string", "NowScene=Rep1"});
    d.ToPanel();
    ASSERT_TRUE(d.run.Do("click NextDayButton\nuntil-ready 10"));
    EXPECT_EQ(d.Count("날짜 데이터에 12일의 줄이 없습니다."), 1);
    EXPECT_EQ(d.Count("날짜 데이터에 13일의 줄이 없습니다."), 1);
}

TEST(DayFlow, ThePanelRunsOnTheEngineSoStoppingTheEngineStopsIt) {
    Days d;
    ASSERT_TRUE(d.run.Do("until-ready 10\ntap 960 540\nuntil 대화 끝 10"));
    auto* group = d.run.scene().FindPath("Canvas/NextScenePanel")->GetComponent<engine::Group>();
    // Stops partway through the fade-in, at the first frame with alpha above 0.2.
    for (int i = 0; i < 400 && !(group->alpha > 0.2f); ++i) d.run.Frames(1);
    // A finished fade would stay at 1 anyway, and the comparison at the end would then prove
    // nothing.
    ASSERT_LT(group->alpha, 1);  // halfway through its fade-in
    // Called on the dialogue, not on the panel: the fade can stop here only if its routine runs on
    // the dialogue engine.
    d.run.dialogue().StopAllRoutines();
    const float stoppedAt = group->alpha;
    d.run.Frames(120);
    // Exact equality is meant: after the stop, no frame may write the alpha again.
    EXPECT_EQ(group->alpha, stoppedAt);
}
