// The ability draw on the fixture: grade rolls, exhausted grades, the reel's landing,
// the result scenario and the draw with nothing left to give.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioChannel.h"
#include "tests/play/AbilityFixture.h"

using namespace test;

namespace {

// The fixture's draw, started by the tap on its first line with `owned` already owned.
struct Draw {
    LiveRun run;
    // Starts the draw in a fixed order: wait for the first line, set the owned list, then tap. The
    // tap begins the draw, so abilities changed after it could come too late for the lookup. The
    // wait for the panel ends after 60 frames, so a panel that stays shut shows up as a failed
    // check and not as a hang.
    explicit Draw(std::vector<std::string> owned, int seed = 1)
        : run(AbilityRun("StartScene", {"--seed", std::to_string(seed)})) {
        EXPECT_TRUE(run.Do("until-ready 5"));
        Owned() = std::move(owned);
        run.Do("tap 960 540");
        for (int i = 0; i < 60 && !gatcha().gatchaPanel->ActiveSelf(); ++i) run.Frames(1);
    }
    game::GatchaController& gatcha() { return Gatcha(run); }
    // Frames until the lookup has chosen (or given up, once the panel is gone).
    void UntilChosen() {
        // Grades run from 1 to 3, so 0 means that nothing is chosen yet. The limit of 2000 frames
        // is about 33 seconds at 60 frames a second.
        for (int i = 0; i < 2000 && gatcha().targetGrade == 0 && gatcha().gatchaPanel->ActiveSelf(); ++i) run.Frames(1);
    }
    // Keeps, in log order, the line that opens each grade's scan and the error line that reports
    // an empty grade. Other log lines are dropped.
    std::vector<std::string> Lookups() {
        std::vector<std::string> out;
        for (auto& m : run.runner().LogLines())
            if (m.find("판별") != std::string::npos || m == "특성가챠 오류") out.push_back(m);
        return out;
    }
};

}  // namespace

// The upper bounds belong to the lower grade. Of the 101 rolls from 0 to 100, 81 give grade 1, 15
// give grade 2 and 5 give grade 3.
TEST(AbilityDraw, GradeThresholdsAreEightyAndNinetyFive) {
    for (auto [roll, grade] : {std::pair{0, 1}, {80, 1}, {81, 2}, {95, 2}, {96, 3}, {100, 3}})
        EXPECT_EQ(game::GatchaController::GradeOf(roll), grade) << roll;
}

TEST(AbilityDraw, AnExhaustedGradeIsRolledAgainForTheWholeLookup) {
    struct Case {
        std::vector<std::string> unowned;
        std::set<int> grades;
    };
    // The first case leaves no grade 1 ability to draw. The second leaves a single ability of
    // grade 3, so both lower grades are empty.
    for (const Case& c : {Case{{"프로게이머", "빈틈없는", "용감한", "강골", "천재"}, {2, 3}}, Case{{"천재"}, {3}}}) {
        int normalFirst = 0;
        for (int seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(c.unowned.size());
            SCOPED_TRACE(seed);
            Draw d(AllBut(c.unowned), seed);
            d.UntilChosen();
            EXPECT_TRUE(c.grades.count(d.gatcha().targetGrade));
            EXPECT_NE(std::find(c.unowned.begin(), c.unowned.end(), d.gatcha().targetAbility), c.unowned.end());
            // Once a grade came up empty it is never scanned again, and every empty grade is told.
            std::vector<std::string> seen = d.Lookups();
            std::set<std::string> scanned;
            // With only 천재 left, the longest log has five entries: scan, error, scan, error, scan.
            // The last scan is the one that finds the ability, so no error has to follow it.
            for (size_t i = 0; i < seen.size(); ++i) {
                if (seen[i] == "특성가챠 오류") continue;
                EXPECT_TRUE(scanned.insert(seen[i]).second) << seen[i] << " scanned twice";
                if (i + 1 < seen.size()) {
                    EXPECT_EQ(seen[i + 1], "특성가챠 오류");
                }
            }
            // Without a start on an empty grade the checks above would pass with no second roll
            // ever made, so those seeds are counted.
            if (!seen.empty() && seen[0] == "노말 판별 들어감") ++normalFirst;
        }
        // 81 of 101 rolls are normal: a dozen seeds start there more than once.
        EXPECT_GT(normalFirst, 1);
    }
}

TEST(AbilityDraw, ReelLandsOnTheTargetAndTheResultScenarioFollows) {
    struct Case {
        const char* target;
        int grade;
        const char* switchBox;
        const char* scenario;
        std::vector<std::string> frames;  // the frame sprites in the order shown
        std::vector<std::string> glows;
    };
    // The frame climbs one step at a time up to the grade, with a glow for each step: grade 1
    // keeps frame_0 and has no glow, while grade 3 shows three frames and two glows.
    const Case cases[] = {
        {"배우", 1, "용감한", "Gatcha_1", {"Sprites/frame_0"}, {}},
        {"강골", 3, "프로게이머", "Gatcha_10", {"Sprites/frame_0", "Sprites/frame_1", "Sprites/frame_2"},
         {"Sprites/glow_0", "Sprites/glow_1"}},
        {"천재", 3, "빈틈없는", "Gatcha_9", {"Sprites/frame_0", "Sprites/frame_1", "Sprites/frame_2"},
         {"Sprites/glow_0", "Sprites/glow_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // With one ability left unowned, the draw can land on nothing else, whatever the rolls
        // are.
        Draw d(AllBut({c.target}));
        auto& g = d.gatcha();
        auto& dialogue = d.run.dialogue();
        std::vector<std::string> frames, glows;
        std::string switchLabel;
        double granted = -1, jumped = -1;
        for (int i = 0; i < 60 * 30 && jumped < 0; ++i) {
            d.run.Frames(1);
            std::string frame = engine::NameOf(g.gatchaBox->sprite);
            // A sprite is noted only when it differs from the last one noted, so one held for many
            // frames appears once.
            if (frames.empty() || frames.back() != frame) frames.push_back(frame);
            std::string glow = engine::NameOf(g.highlight->sprite);
            // A disabled highlight still has a sprite, which must not count as a glow that was
            // shown.
            if (g.highlight->enabled && (glows.empty() || glows.back() != glow)) glows.push_back(glow);
            if (g.switchBox && switchLabel.empty()) switchLabel = g.switchBox->GetComponent<engine::TextLabel>()->Text();
            // AllBut leaves nine of the ten abilities owned, so a size of ten marks the frame of
            // the grant. The target box must already rest at the centre in that frame.
            if (granted < 0 && Owned().size() == 10) {
                granted = d.run.Time();
                ASSERT_TRUE(g.targetBox);
                EXPECT_EQ(g.targetBox->localPosition.y, 0);
                EXPECT_EQ(g.targetBox->GetComponent<engine::TextLabel>()->Text(), c.target);
            }
            if (dialogue.nowScenario == c.scenario) jumped = d.run.Time();
        }
        EXPECT_EQ(g.targetGrade, c.grade);
        EXPECT_EQ(switchLabel, c.switchBox);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(glows, c.glows);
        ASSERT_GT(granted, 0);
        ASSERT_GT(jumped, 0);
        // The landing pause (1.5 s) and the fade-out (1 s) lie between the grant and the jump.
        EXPECT_NEAR(jumped - granted, 2.5, 0.05);
        EXPECT_EQ(Owned().back(), c.target);
        EXPECT_FALSE(g.gatchaPanel->ActiveSelf());
        ASSERT_TRUE(d.run.Do("until-ready 5"));
        EXPECT_EQ(dialogue.dialogueText->Text(), std::string(c.scenario) + "의 이야기");
        EXPECT_FALSE(dialogue.b_optionMode);
    }
}

TEST(AbilityDraw, WithEverythingOwnedThePanelClosesAndTheScenarioGoesOn) {
    Draw d(AllBut({}));
    ASSERT_TRUE(d.run.Do("until-ready 10"));
    auto& dialogue = d.run.dialogue();
    EXPECT_EQ(dialogue.dialogueText->Text(), "뽑기 다음 줄");
    EXPECT_EQ(dialogue.nowScenario, "StartScene");
    EXPECT_FALSE(dialogue.b_optionMode);
    EXPECT_FALSE(dialogue.b_commanding);
    EXPECT_FALSE(d.gatcha().gatchaPanel->ActiveSelf());
    EXPECT_EQ(Owned().size(), 10u);
    // The log tells the two endings apart: the notice that everything is owned must come exactly
    // once, and the landing message not at all, since no reel should run.
    int told = 0, landed = 0;
    for (auto& m : d.run.runner().LogLines()) {
        told += m == "모든 특성을 획득했습니다.";
        landed += m == "끝났음";
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(landed, 0);
}

TEST(AbilityDraw, TheSeedDecidesTheDraw) {
    std::set<std::string> drawn;
    for (int seed = 1; seed <= 8; ++seed) {
        std::string first;
        // Two runs with one seed must agree. The set of results then shows that the seeds differ
        // among themselves, as a draw that ignored its seed would also agree with itself.
        for (int run = 0; run < 2; ++run) {
            Draw d({}, seed);
            d.UntilChosen();
            if (run == 0) first = d.gatcha().targetAbility;
            else EXPECT_EQ(d.gatcha().targetAbility, first) << seed;
        }
        drawn.insert(first);
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST(AbilityDraw, AReelThatCannotBeBuiltStillGrantsAndJumps) {
    LiveRun run(AbilityRun("StartScene"));
    ASSERT_TRUE(run.Do("until-ready 5"));
    Owned() = AllBut({"화가"});
    // The name matches no template, so the reel has nothing to build from. It is set before the
    // tap because the draw starts there, which is also why Draw, with its own tap, is not used.
    Gatcha(run).reelBox = "NoSuchTemplate";
    ASSERT_TRUE(run.Do("tap 960 540\nuntil 끝났음 10\nuntil-ready 10"));
    EXPECT_EQ(run.dialogue().nowScenario, "Gatcha_2");
    EXPECT_EQ(Owned().back(), "화가");
}

TEST(AbilityDraw, EachReelBoxClicksWhenItComesDownFromItsWaitingPlace) {
    Draw d(AllBut({"용감한"}));
    struct Box {
        engine::SceneObject* object;
        bool armed = false;  // seen above 98 since it last reached the centre
        bool playing = false;
        int expected = 0, clicks = 0;
    };
    std::vector<Box> boxes;
    auto& dialogue = d.run.dialogue();
    for (int i = 0; i < 60 * 30 && dialogue.nowScenario != "Gatcha_8"; ++i) {
        d.run.Frames(1);
        engine::SceneObject* mask = d.run.scene().Find("GatchaMask");
        if (!mask) continue;
        // Boxes may appear over several frames. Starting at the number already held adds just the
        // new children and keeps the state of the earlier ones.
        for (int k = static_cast<int>(boxes.size()); k < mask->ChildCount(); ++k) boxes.push_back({mask->Child(k)});
        for (Box& b : boxes) {
            const float y = b.object->localPosition.y;
            // A box seen at 100 is armed, and reaching 0 counts one expected click and disarms it.
            // Resting at 0 for more frames adds nothing until it has been above 98 again.
            if (y > 98) b.armed = true;
            if (y <= 0 && b.armed) {
                b.armed = false;
                ++b.expected;
            }
            const bool playing = b.object->GetComponent<engine::AudioChannel>()->IsPlaying();
            // Counts the change from silent to playing, so a sound that lasts several frames is
            // one click.
            if (playing && !b.playing) ++b.clicks;
            b.playing = playing;
        }
    }
    // Checked first, because the loop below would pass with no boxes at all.
    ASSERT_EQ(boxes.size(), 10u);
    for (size_t k = 0; k < boxes.size(); ++k) {
        // More than one pass is required, so that a box which clicks only on its first descent is
        // caught.
        EXPECT_GT(boxes[k].expected, 1) << k;
        EXPECT_EQ(boxes[k].clicks, boxes[k].expected) << k;
    }
}

TEST(AbilityDraw, AnAbilityWithoutAResultScenarioLetsTheScenarioGoOn) {
    LiveRun run(AbilityRun("StartScene"));
    ASSERT_TRUE(run.Do("until-ready 5"));
    Owned() = AllBut({});
    auto& g = Gatcha(run);
    // With the ten usual abilities owned, this added name is the only one left to draw, and no
    // result scenario belongs to it. Both lists are changed before the tap starts the lookup.
    g.normalAbility = {"마술"};
    g.gatchaData.push_back("마술");
    ASSERT_TRUE(run.Do("tap 960 540\nuntil 끝났음 30\nuntil-ready 10"));
    EXPECT_EQ(run.dialogue().nowScenario, "StartScene");
    EXPECT_EQ(run.dialogue().dialogueText->Text(), "뽑기 다음 줄");
    EXPECT_EQ(Owned().back(), "마술");
}
