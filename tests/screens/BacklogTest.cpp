// The backlog panel on its fixture: a day with a phone chat, a voiced line, a cinematic
// line and a choice list; what it lists, when it may open, scrolling and the replay.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioChannel.h"
#include "game/screens/BacklogController.h"
#include "game/sound/SoundManager.h"
#include "game/state/SettingController.h"
#include "tests/runner/Harness.h"

using namespace test;

namespace {

std::vector<std::string> BacklogRun(const std::string& scenario) {
    return {"--content", std::string(BOMNAL_TEST_FIXTURES) + "/backlog", "--set-string", "NowScene=" + scenario};
}

game::BacklogController& Backlog(LiveRun& run) { return *game::BacklogController::Find(&run.scene()); }

std::vector<std::string> Shown(const game::BacklogController& b) {
    std::vector<std::string> shown;
    for (const game::BacklogEntry& e : b.History().Entries()) shown.push_back(e.Shown());
    return shown;
}

bool ChoiceUp(LiveRun& run) {
    engine::SceneObject* panel = run.scene().FindPath("Canvas/ChoicePanel");
    return panel && panel->ActiveSelf();
}

// Taps through the day until its choice list is up.
void PlayToChoice(LiveRun& run) {
    for (int i = 0; i < 30 && !ChoiceUp(run); ++i) ASSERT_TRUE(run.Do("wait 0.5\ntap 960 540"));
    ASSERT_TRUE(ChoiceUp(run));
    ASSERT_TRUE(run.Do("wait 1"));
}

engine::AudioChannel& Voice(engine::AudioChannel* game::SettingController::*speaker) {
    return *(game::SoundManager::GetInstance().settingController->*speaker);
}

}  // namespace

TEST(Backlog, ListsTheDaysLinesAndMessagesAndIsRefusedUnderAChoiceList) {
    LiveRun run(BacklogRun("Day"));
    PlayToChoice(run);
    auto& backlog = Backlog(run);
    EXPECT_EQ(Shown(backlog), (std::vector<std::string>{"김지유: 안녕\n반가워", "최범: 응", "김지유: 오늘 날씨 좋다.",
                                                        "그날 하늘은 유난히 맑았다.", "최범: 고르기 전"}));
    const auto& entries = backlog.History().Entries();
    EXPECT_TRUE(entries[0].phone);
    EXPECT_EQ(entries[2].voice.clip, "jy_001");
    EXPECT_FALSE(entries[3].voice) << "the voice belongs to its own line only";

    // The list owns the screen: neither the key nor the button opens the panel over it.
    ASSERT_TRUE(run.Do("key history\nwait 0.3\nclick BacklogButton\nwait 0.3"));
    EXPECT_FALSE(backlog.IsOpen());
    EXPECT_FALSE(backlog.backlogPanel->ActiveSelf());

    // Once chosen, the next scenario's line joins the same day's list.
    ASSERT_TRUE(run.Do("click-on ChoiceBox.OnClickChoiceBox\nwait 2"));
    EXPECT_EQ(Shown(backlog).back(), "최범: 고른 다음");
}

TEST(Backlog, HoldsTheScenarioWhileOpenScrollsAndReplaysTheLinesVoice) {
    LiveRun run(BacklogRun("Day"));
    PlayToChoice(run);
    ASSERT_TRUE(run.Do("click-on ChoiceBox.OnClickChoiceBox\nwait 2"));
    auto& backlog = Backlog(run);
    auto& dialogue = run.dialogue();
    const int index = dialogue.nowIndex;
    const std::string scenario = dialogue.nowScenario;

    ASSERT_TRUE(run.Do("key history\nwait 0.3"));
    ASSERT_TRUE(backlog.IsOpen());
    EXPECT_TRUE(dialogue.b_optionMode);
    // Newest at the bottom, shown first; the wheel turned up goes back one step.
    ASSERT_GT(backlog.MaxScroll(), 0);
    EXPECT_EQ(backlog.Scroll(), backlog.MaxScroll());
    ASSERT_TRUE(run.Do("key history"));
    EXPECT_EQ(backlog.Scroll(), std::max(0.0f, backlog.MaxScroll() - game::BacklogController::kWheelStep));
    // Pulling the list up shows newer lines again.
    const float before = backlog.Scroll();
    ASSERT_TRUE(run.Do("press 960 540\nrelease 960 510"));
    EXPECT_FLOAT_EQ(backlog.Scroll(), std::min(backlog.MaxScroll(), before + 30));

    // Taps on the list and the advance key do not play the next line underneath.
    ASSERT_TRUE(run.Do("tap 960 540\nwait 1"));
    EXPECT_EQ(dialogue.nowIndex, index);
    EXPECT_EQ(dialogue.nowScenario, scenario);

    // The one voiced row has a replay button; it plays that clip on her channel.
    auto& jiyoo = Voice(&game::SettingController::jiyooSpeaker);
    jiyoo.Stop();
    ASSERT_TRUE(run.Do("key history\nkey history\nkey history\nclick-on BacklogController.ReplayVoice"));
    ASSERT_TRUE(backlog.IsOpen());
    EXPECT_EQ(engine::NameOf(jiyoo.LastOneShot()), "2_Voice/Jiyoo/jy_001");
    EXPECT_TRUE(jiyoo.IsPlaying());
    EXPECT_FALSE(Voice(&game::SettingController::hannahSpeaker).IsPlaying());

    // Back closes it without the quit box, and the engine takes taps again.
    ASSERT_TRUE(run.Do("key back\nwait 0.2"));
    EXPECT_FALSE(backlog.IsOpen());
    EXPECT_FALSE(dialogue.b_optionMode);
    EXPECT_EQ(run.scene().FindPath("Canvas/PopWindowExit"), nullptr);

    // A tap on the dark surround closes it too.
    ASSERT_TRUE(run.Do("click BacklogButton\nwait 0.3"));
    ASSERT_TRUE(backlog.IsOpen());
    ASSERT_TRUE(run.Do("tap 40 40\nwait 0.3"));
    EXPECT_FALSE(backlog.IsOpen());
    EXPECT_EQ(dialogue.nowIndex, index) << "the closing tap is not a tap on the stage";

    // A script's click-on reaches the close button, not the surround hidden under the window.
    ASSERT_TRUE(run.Do("click BacklogButton\nwait 0.3"));
    ASSERT_TRUE(backlog.IsOpen());
    ASSERT_TRUE(run.Do("click-on BacklogController.CloseBacklog\nwait 0.3"));
    EXPECT_FALSE(backlog.IsOpen());
}

TEST(Backlog, KeepsTheNewestEntriesOfTheCurrentDayOnly) {
    game::Backlog log;
    for (int i = 0; i < 205; ++i) log.Add(3, {"최범", std::to_string(i), false, {}});
    ASSERT_EQ(log.Entries().size(), game::Backlog::kLimit);
    EXPECT_EQ(log.Entries().front().text, "5");
    log.Extend(3, " 이어서", {game::CommandKeyword::RuliVoice, "rl_001"});
    EXPECT_EQ(log.Entries().back().text, "204 이어서");
    EXPECT_EQ(log.Entries().back().voice.clip, "rl_001");
    log.Add(4, {"김지유", "다음 날", false, {}});
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().front().Shown(), "김지유: 다음 날");
}
