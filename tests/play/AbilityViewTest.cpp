// The ability info box and the ability phone on the fixture, through the scene's buttons.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioChannel.h"
#include "engine/render/TextLayout.h"
#include "game/sound/SoundManager.h"
#include "game/state/SettingController.h"
#include "tests/play/AbilityFixture.h"

using namespace test;

namespace {

size_t Characters(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += engine::Utf8Length(static_cast<unsigned char>(text[i]))) ++n;
    return n;
}

engine::AudioChannel& EffectChannel() { return *game::SoundManager::GetInstance().settingController->effectSpeaker; }

std::vector<std::string> PhoneBoxes(LiveRun& run) {
    std::vector<std::string> names;
    engine::SceneObject* screen = Phone(run).screen;
    for (int i = 0; i < screen->ChildCount(); ++i)
        if (!screen->Child(i)->IsDestroyPending())
            names.push_back(screen->Child(i)->Child(0)->GetComponent<engine::TextLabel>()->Text());
    return names;
}

}  // namespace

TEST(AbilityInfoBox, TypesTheGrantOneCharacterAFrameAndLeavesAfterItsHold) {
    struct Case {
        bool effectBusy;
        const char* clip;  // what the effect channel holds once the box has typed
    };
    for (Case c : {Case{false, "2_EffectSound/sound_effect_23"}, Case{true, "2_EffectSound/click"}}) {
        SCOPED_TRACE(c.effectBusy);
        LiveRun run(AbilityRun("Lines"));
        ASSERT_TRUE(run.Do("until-ready 5"));
        if (c.effectBusy) game::SoundManager::GetInstance().PlayEffect("click", true);
        auto& box = InfoBox(run);
        const double start = run.Time();
        box.TestAbility();
        EXPECT_TRUE(box.abilityInfoBox->ActiveSelf());
        size_t shown = 0;
        double hidden = -1;
        for (int i = 0; i < 60 * 5 && hidden < 0; ++i) {
            run.Frames(1);
            size_t now = Characters(box.infoBoxText->Text());
            EXPECT_LE(now, shown + 1) << "more than one character in a frame";
            shown = now;
            if (!box.abilityInfoBox->ActiveSelf()) hidden = run.Time();
        }
        EXPECT_EQ(box.infoBoxText->Text(), "강골 특성을 얻었습니다.");
        EXPECT_EQ(shown, 13u);
        EXPECT_EQ(engine::NameOf(EffectChannel().clip), c.clip);
        // Two 0.3 s fades, 13 characters one frame each, the 2 s hold.
        EXPECT_NEAR(hidden - start, 2.6 + 13.0 / 60, 3.0 / 60);
    }
}

TEST(AbilityPhone, ShowsOwnedAbilitiesInOrderAndHoldsTheScenarioWhileUp) {
    LiveRun run(AbilityRun("Lines"));
    ASSERT_TRUE(run.Do("until-ready 5"));
    Owned() = {"천재", "배우", "강골"};
    auto& phone = Phone(run);
    auto& dialogue = run.dialogue();
    ASSERT_TRUE(run.Do("click PhoneButton"));
    EXPECT_TRUE(dialogue.b_optionMode);
    ASSERT_TRUE(run.Do("wait 0.35"));
    EXPECT_EQ(phone.abilityCellphone->localPosition.y, 0);
    EXPECT_EQ(PhoneBoxes(run), (std::vector<std::string>{"천재", "배우", "강골"}));

    // Neither a tap on the stage nor the side buttons reach the scenario under the phone:
    // hiding the box would let the next tap free the engine while the phone is up.
    ASSERT_TRUE(run.Do("tap 960 540\nclick HideBoxButton\nwait 1\ntap 960 540\nwait 1"));
    EXPECT_EQ(dialogue.nowIndex, 1);
    EXPECT_FALSE(dialogue.b_dialogueBoxOff);
    EXPECT_TRUE(dialogue.b_optionMode);

    ASSERT_TRUE(run.Do("click CloseButton\nwait 0.25"));
    EXPECT_GT(phone.abilityCellphone->localPosition.y, -1080);
    // The phone slides away first, then its boxes go one per frame; the scenario is free
    // once the last has gone.
    std::vector<size_t> left;
    for (int i = 0; i < 60 && dialogue.b_optionMode; ++i) {
        size_t now = PhoneBoxes(run).size();
        if (left.empty() || left.back() != now) left.push_back(now);
        if (now < 3) {
            EXPECT_EQ(phone.abilityCellphone->localPosition.y, -1080);
        }
        run.Frames(1);
    }
    EXPECT_EQ(left, (std::vector<size_t>{3, 2, 1, 0}));
    EXPECT_EQ(phone.screen->ChildCount(), 0);
    ASSERT_TRUE(run.Do("tap 960 540\nuntil-ready 5"));
    EXPECT_EQ(dialogue.dialogueText->Text(), "둘째 줄");
}

TEST(AbilityPhone, RefusedUnderAChoiceListWhoseGrantThenShowsTheInfoBox) {
    LiveRun run(AbilityRun("Choice"));
    ASSERT_TRUE(run.Do("until-ready 5\ntap 960 540\nwait 1.5"));
    auto& phone = Phone(run);
    ASSERT_TRUE(run.scene().Find("choice0"));
    ASSERT_TRUE(run.Do("click PhoneButton\nwait 0.5"));
    EXPECT_EQ(phone.abilityCellphone->localPosition.y, -1080);
    EXPECT_FALSE(phone.IsOpen());

    ASSERT_TRUE(run.Do("click choice0\nwait 0.2"));
    auto& box = InfoBox(run);
    EXPECT_TRUE(box.abilityInfoBox->ActiveSelf());
    EXPECT_EQ(Owned(), (std::vector<std::string>{"강골"}));
    ASSERT_TRUE(run.Do("wait 1"));
    EXPECT_EQ(box.infoBoxText->Text(), "강골 특성을 얻었습니다.");
    ASSERT_TRUE(run.Do("until-ready 5\nclick PhoneButton\nwait 0.5"));
    EXPECT_EQ(PhoneBoxes(run), (std::vector<std::string>{"강골"}));
}

TEST(AbilityPhone, RefusedWhileAnotherOverlayHoldsTheScenario) {
    // The draw holds the scenario from its first frame; its close button must not free it either.
    LiveRun run(AbilityRun("StartScene"));
    ASSERT_TRUE(run.Do("until-ready 5\ntap 960 540\nwait 0.5"));
    auto& phone = Phone(run);
    auto& dialogue = run.dialogue();
    ASSERT_TRUE(dialogue.b_optionMode);
    ASSERT_TRUE(run.Do("click PhoneButton\nwait 0.5"));
    EXPECT_EQ(phone.abilityCellphone->localPosition.y, -1080);
    EXPECT_EQ(phone.screen->ChildCount(), 0);
    phone.CloseCellphone();
    ASSERT_TRUE(run.Do("wait 0.5"));
    EXPECT_TRUE(dialogue.b_optionMode);
    EXPECT_TRUE(Gatcha(run).gatchaPanel->ActiveSelf());
}

TEST(AbilityPhone, ClosingRestartsAutoAdvanceHalfASecondLaterInAutoModeOnly) {
    struct Case {
        const char* mode;
        double advancesAfter;  // seconds from the end of the closing; negative: never
    };
    for (Case c : {Case{"TextMode=1", 0.5 + 1.5}, Case{"TextMode=0", -1}}) {
        SCOPED_TRACE(c.mode);
        LiveRun run(AbilityRun("Lines", {"--set-int", c.mode}));
        ASSERT_TRUE(run.Do("until-ready 5"));
        auto& dialogue = run.dialogue();
        Phone(run).OpenCellphone();
        // Long enough for the line's own auto timer to have run out under the phone.
        ASSERT_TRUE(run.Do("wait 3"));
        EXPECT_EQ(dialogue.nowIndex, 1);
        Phone(run).CloseCellphone();
        while (dialogue.b_optionMode) run.Frames(1);
        const double closed = run.Time();
        double advanced = -1;
        for (int i = 0; i < 60 * 4 && advanced < 0; ++i) {
            run.Frames(1);
            if (dialogue.nowIndex != 1 || !dialogue.b_readyToClick) advanced = run.Time();
        }
        if (c.advancesAfter < 0) EXPECT_LT(advanced, 0);
        else EXPECT_NEAR(advanced - closed, c.advancesAfter, 2.0 / 60);
    }
}

TEST(AbilityPhone, RunnerOpensAndClosesItOnWaitingLines) {
    LiveRun run(AbilityRun("Lines", {"--autoplay", "--phone", "1"}));
    auto& phone = Phone(run);
    int opened = 0;
    bool wasOpen = false;
    for (int i = 0; i < 60 * 20; ++i) {
        run.Frames(1);
        if (phone.IsOpen() && !wasOpen) ++opened;
        wasOpen = phone.IsOpen();
    }
    // Each of the three lines once, and the scenario still reached its end.
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(run.dialogue().b_optionMode);
    EXPECT_FALSE(phone.IsOpen());
    EXPECT_EQ(run.dialogue().nowIndex, 3);
}
