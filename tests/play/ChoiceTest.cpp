// Choice lists on fixture content: how a list is built and shown, how one tap resolves
// it, and how a list that would lock the game lets the scenario go on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Manager.h"
#include "engine/core/Widgets.h"
#include "game/play/ChoiceBox.h"
#include "game/play/ChoiceController.h"
#include "game/state/DataManager.h"
#include "tests/runner/Harness.h"

using game::ChoiceController;
using game::DataManager;

namespace {

// Plays fixture scenarios that put up choice lists, in two ways. Live tests step a run frame by
// frame through Choices, reading the boxes and the game state between frames; a tap counts only
// once the list has faded in, so they wait for WaitingForTap before the tap that should resolve
// it. The other tests play a game through RunGame, by autoplay or a short script, and judge it
// afterwards by its log and its state dump. Both kinds start from the command line that Args
// builds.
std::string ChoicesContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/choices/content"; }

std::vector<std::string> Args(const std::string& scenario, std::vector<std::string> more = {}) {
    std::vector<std::string> all = {"--content", ChoicesContent(), "--set-string", "NowScene=" + scenario};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Holds the live run and looks objects up again on each call, so nothing kept here goes stale when
// one list's boxes replace another's.
struct Choices {
    test::LiveRun run;
    explicit Choices(const std::string& scenario, std::vector<std::string> more = {}) : run(Args(scenario, more)) {}
    ChoiceController& controller() { return *ChoiceController::Find(); }
    DataManager& data() { return *engine::Manager<DataManager>::Existing(); }
    engine::SceneObject& container() { return *run.scene().FindPath("Canvas/ChoicePanel/Choices"); }
    // Null while the box is not in the scene, which the fade-in test uses to see when the box
    // appears. Condition and Enabled use the result unchecked, so they need a list that is already
    // up.
    engine::SceneObject* Box(int i) { return run.scene().Find("choice" + std::to_string(i)); }
    std::string Condition(int i) { return Box(i)->Child(1)->GetComponent<engine::TextLabel>()->Text(); }
    bool Enabled(int i) { return Box(i)->GetComponent<engine::Button>()->interactable; }
    // Runs frames until the list takes taps.
    bool UntilOpen(int frames = 600) {
        // Looks before it steps, so a list that is already open costs no frame; the limit turns
        // one that never opens into a failed assertion.
        for (int i = 0; i < frames; ++i) {
            if (controller().WaitingForTap()) return true;
            run.Frames(1);
        }
        return false;
    }
};

}  // namespace

TEST(Choices, ConditionsShowGreenOrRedAndAFailedOneDisablesTheBox) {
    Choices c("Show_conditions", {"--set-int", "HP=40", "--set-int", "IQ=5"});
    // Set before the list opens, so that its conditions see these abilities. The player has both,
    // yet 용감한 comes out red below: that condition fails on an ability the player does have.
    c.data().ability = {"착함", "용감한"};
    ASSERT_TRUE(c.UntilOpen());
    EXPECT_EQ(c.container().ChildCount(), 2);
    EXPECT_EQ(c.Box(0)->Child(0)->GetComponent<engine::TextLabel>()->Text(), "가");
    EXPECT_EQ(c.Condition(0),
              "<color=green>체력</color>\n<color=red>지능</color>\n<color=green>착함</color>\n<color=red>용감한</color>");
    EXPECT_FALSE(c.Enabled(0));
    EXPECT_EQ(c.Condition(1), "");
    EXPECT_TRUE(c.Enabled(1));
    // The engine stays held while the list is up.
    EXPECT_TRUE(c.run.dialogue().b_optionMode);
    EXPECT_TRUE(c.run.dialogue().b_commanding);
}

TEST(Choices, OldBoxesGoOnePerFrameBeforeAnyNewBoxIsBuilt) {
    Choices c("Show_three");  // its boxes all lead to a scenario with the list "two"
    ASSERT_TRUE(c.UntilOpen());
    ASSERT_TRUE(c.run.Do("click choice2"));
    std::vector<int> old;  // boxes of the first list not yet destroyed, frame by frame, from the first to go
    for (int f = 0; f < 300 && (old.empty() || old.back() > 0); ++f) {
        int live = 0, fresh = 0;
        for (auto& child : c.container().Children()) {
            bool first = child->Child(0)->GetComponent<engine::TextLabel>()->Text() != "가" &&
                         child->Child(0)->GetComponent<engine::TextLabel>()->Text() != "나";
            // A box marked for destruction can still be among the children, so it counts as gone
            // from the moment it is marked.
            if (first && !child->IsDestroyPending()) ++live;
            if (!first) ++fresh;
        }
        // Nothing is recorded while all three stand; after that each frame adds an entry. Two
        // boxes going at once would give 2, 0 or 1, 0, and a frame's pause 2, 2, 1, 0, so the
        // expected 2, 1, 0 holds only for one box per frame.
        if (live < 3 || !old.empty()) old.push_back(live);
        if (live > 0) { EXPECT_EQ(fresh, 0) << "a new box while old ones remain"; }
        c.run.Frames(1);
    }
    EXPECT_EQ(old, (std::vector<int>{2, 1, 0}));
    ASSERT_TRUE(c.UntilOpen());
    EXPECT_EQ(c.container().ChildCount(), 2);
}

TEST(Choices, ATapDuringTheFadeInDoesNothing) {
    Choices c("Pick");
    auto& group = *c.run.scene().FindPath("Canvas/ChoicePanel")->GetComponent<engine::Group>();
    int tries = 0;
    for (int i = 0; i < 600 && !c.controller().WaitingForTap(); ++i) {
        // Taps only while the panel is partly faded in. This branch calls no Frames itself, so the
        // fade moves on only by what Do runs for the click.
        if (c.Box(1) && group.alpha > 0 && group.alpha < 0.8f) {
            ASSERT_TRUE(c.run.Do("click choice1"));
            ++tries;
        } else {
            c.run.Frames(1);
        }
    }
    // Without at least one tap inside the fade, the two checks that follow would prove nothing.
    EXPECT_GT(tries, 0);
    EXPECT_FALSE(c.controller().b_choiceClicked);
    EXPECT_EQ(c.data().jy_love, 0);
    ASSERT_TRUE(c.controller().WaitingForTap());
    ASSERT_TRUE(c.run.Do("click choice1\nuntil-ready 10"));
    EXPECT_EQ(c.data().jy_love, 5);
    EXPECT_EQ(c.run.dialogue().nowScenario, "B");
}

TEST(Choices, TwoQuickTapsResolveOnceWithStatChangesOneFrameApart) {
    for (bool owned : {false, true}) {
        Choices c("Pick");
        // Box 0 grants 착함. The ability list must end with a single entry whether or not the player
        // had it before, so no second copy is added.
        if (owned) c.data().ability = {"착함"};
        ASSERT_TRUE(c.UntilOpen());
        const int hp = c.data().HP, money = c.data().money;
        // Calls the handlers directly, so no frame passes between the three taps; only the first
        // may count, and box 0's changes apply once.
        c.Box(0)->GetComponent<game::ChoiceBox>()->OnClickChoiceBox();
        c.Box(1)->GetComponent<game::ChoiceBox>()->OnClickChoiceBox();
        c.Box(0)->GetComponent<game::ChoiceBox>()->OnClickChoiceBox();
        EXPECT_EQ(c.data().HP, hp - 10);
        EXPECT_EQ(c.data().money, money);  // the second change waits one frame
        c.run.Frames(1);
        EXPECT_EQ(c.data().money, money + 500);
        ASSERT_TRUE(c.run.Do("until-ready 10"));
        EXPECT_EQ(c.data().HP, hp - 10);
        EXPECT_EQ(c.data().money, money + 500);
        EXPECT_EQ(c.data().jy_love, 0);
        EXPECT_EQ(c.data().ability, std::vector<std::string>{"착함"});
        EXPECT_EQ(c.run.dialogue().nowScenario, "A");
        EXPECT_FALSE(c.run.scene().FindPath("Canvas/ChoicePanel")->ActiveSelf());
        EXPECT_FALSE(c.run.dialogue().b_optionMode);
        EXPECT_FALSE(c.run.dialogue().b_commanding);
    }
}

// The scenario is one list per line, each answered by the first box; its branches lead to
// no scenario, so the next line follows. Love counts the branches taken.
TEST(Choices, TheRollPassesWhenItIsAtMostTheChance) {
    struct Case {
        const char* scenario;
        double expected;  // share of first branches: (p + 1) / 101
        double tolerance;
    };
    // The roll is one of the 101 whole numbers from 0 to 100. A chance of 30 passes on 0 to 30,
    // which is 31 of them or about 0.307; a chance of 0 passes on one, about 15 of 1500 lists; 100
    // passes on every roll, hence no tolerance. The other two tolerances are a little over three
    // standard deviations for 1500 rolls.
    for (Case k : {Case{"Gamble30", 31.0 / 101, 0.04}, Case{"Gamble0", 1.0 / 101, 0.008}, Case{"Gamble100", 1, 0}}) {
        auto r = test::RunGame(Args(k.scenario, {"--autoplay", "--dt", "0.25", "--days", "1", "--max-seconds", "30000", "--seed", "7"}));
        const auto& state = r.dump["state"]["DataManager"];
        const int first = state["jy_love"], second = state["hn_love"];
        ASSERT_EQ(first + second, 1500) << k.scenario;
        EXPECT_NEAR(static_cast<double>(first) / (first + second), k.expected, k.tolerance) << k.scenario;
        if (k.expected < 0.5) { EXPECT_GT(first, 0) << k.scenario << ": the chance 0 still passes on a roll of 0"; }
    }
}

TEST(Choices, ListsThatWouldLockTheGameLetTheScenarioGoOn) {
    struct Case {
        const char* scenario;
        const char* message;
        bool shown;  // the list was put up (and answered with the first box)
    };
    for (Case k : {Case{"Show_nobranch", "선택지 파일 nobranch: choice0에서 통과한 갈래가 없어", true},
                   Case{"Show_emptynext", "선택지 파일 emptynext: choice0의 갈래가 다음 시나리오로 이어지지 않아", true},
                   Case{"Show_nowhere", "Nowhere시나리오를 불러오지 못했습니다.", true},
                   Case{"Show_nosuch", "오류가 발생했습니다", false},
                   Case{"Gonext", "오류가 발생했습니다", true},  // a second, missing file after a list
                   Case{"Show_broken", "선택지데이터를 찾을 수 없습니다", false},
                   Case{"Show_locked", "선택지 파일 locked: 고를 수 있는 선택지가 없어", false}}) {
        SCOPED_TRACE(k.scenario);
        auto r = test::RunGame(Args(k.scenario, {"--set-int", "HP=40", "--autoplay", "--days", "1", "--max-seconds", "20"}));
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.Logged(k.message));
        EXPECT_TRUE(r.Logged("대화 끝"));  // the line after the choice played and the scenario ended
        // The flag keeps its value after the list is gone, so at the end of the run it still tells
        // whether a box was tapped.
        EXPECT_EQ(r.dump["state"]["ChoiceController"]["b_choiceClicked"], k.shown);
        EXPECT_FALSE(test::Object(r.dump, "Canvas/ChoicePanel")["active"]);
    }
}

TEST(Choices, IncompleteEntriesReadAsEmptyWithAMessage) {
    auto r = test::RunGame(Args("Show_short", {"--set-int", "IQ=1", "--autoplay", "--days", "1", "--max-seconds", "20"}));
    // A needed stat is a name and a number joined by '_', as in 체력_999, so 체력 alone has no number
    // to compare with.
    for (const char* m : {"선택지 파일 short: choice0의 stat_needed \"체력\"에 '_'가 없어",
                          "선택지 파일 short: choice1의 stat_needed 항목이 없어",
                          "선택지 파일 short: choice1의 stat_changed 항목이 없어",
                          "선택지 파일 short: choice0의 stat_discriminator에 2번째 갈래가 없어"})
        EXPECT_TRUE(r.Logged(m)) << m;
    // Box 0: its first branch fails (체력_999), the second passes and changes 지능.
    EXPECT_EQ(r.dump["state"]["DataManager"]["IQ"], 3);
}

// Box 0 leads to A, box 1 to B; only B raises 지유's love.
TEST(Choices, AutoplayTapsTheBoxThatChooseNames) {
    auto reached = [](const test::RunResult& r) { return r.dump["state"]["DataManager"]["jy_love"] == 5 ? "B" : "A"; };
    struct Case {
        const char* scenario;
        const char* choose;
        const char* reached;
    };
    // Boxes count from 0, so "1" is the second box and leads to B. "7" names no box and falls back
    // to the first.
    for (Case k : {Case{"StartScene", "first", "A"}, Case{"StartScene", "1", "B"}, Case{"StartScene", "7", "A"},
                   Case{"Show_conditions", "0", "B"}}) {  // box 0 is disabled there: the first enabled one
        auto r = test::RunGame(Args(k.scenario, {"--set-int", "HP=40", "--set-int", "IQ=5", "--autoplay", "--choose",
                                                 k.choose, "--days", "1", "--max-seconds", "20"}));
        EXPECT_EQ(reached(r), std::string(k.reached)) << k.scenario << " " << k.choose;
    }
    std::set<std::string> seen;
    // With an even pick, twelve runs would all land on the same box about once in 2048 tries; the
    // seeds are fixed, so the test does not depend on luck.
    for (int seed = 1; seed <= 12; ++seed)
        seen.insert(reached(test::RunGame(Args("StartScene", {"--autoplay", "--choose", "random", "--seed",
                                                              std::to_string(seed), "--days", "1", "--max-seconds", "20"}))));
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

TEST(Choices, ScriptsTapAButtonByItsHandlerAndDumpsShowButtonsAndTheList) {
    const std::string open = "until-ready 5\ntap 100 1000\nwait 2\n";
    auto shown = test::RunGame(Args("StartScene"), open);
    EXPECT_EQ(test::Object(shown.dump, "Canvas/ChoicePanel/Choices/choice1")["button"],
              (nlohmann::json{{"interactable", true}, {"onClick", {"ChoiceBox.OnClickChoiceBox"}}}));
    const auto& list = shown.dump["state"]["ChoiceController"];
    EXPECT_EQ(list["b_choiceClicked"], false);
    EXPECT_EQ(list["choiceData"]["choice"], (nlohmann::json{"가", "나"}));
    EXPECT_EQ(list["choiceData"]["nextScenario"], (nlohmann::json{"A", "B"}));

    // Both boxes carry this handler; ending in A shows that the click went to the first of them.
    auto tapped = test::RunGame(Args("StartScene"), open + "click-on ChoiceBox.OnClickChoiceBox\nuntil-ready 5\n");
    EXPECT_EQ(tapped.dump["state"]["DialogueManager"]["nowScenario"], "A");
    EXPECT_EQ(tapped.dump["state"]["ChoiceController"]["b_choiceClicked"], true);
}
