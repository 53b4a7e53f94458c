// Desktop conventions on top of touch play: a quick click on the hide button, and the
// advance key (Space, Enter, the wheel) that goes on as a tap does.
#include <gtest/gtest.h>

#include "engine/core/Widgets.h"
#include "tests/runner/Harness.h"

using test::LiveRun;

namespace {
float BoxAlpha(LiveRun& run) { return run.scene().FindPath("Canvas/DialogueBox")->GetComponent<engine::Group>()->alpha; }
}  // namespace

TEST(DesktopInput, AClickPressedAndReleasedInOneFrameHidesTheBoxAndTheNextTapShowsIt) {
    LiveRun run;
    // The hide button's centre: SideBox (890, 0) + (0, 400) from the canvas centre, y up.
    ASSERT_TRUE(run.Do("until-ready 5\nquick-tap 1850 140\nwait 0.5"));
    auto& d = run.dialogue();
    EXPECT_TRUE(d.b_dialogueBoxOff);
    EXPECT_EQ(BoxAlpha(run), 0);
    run.Do("tap 960 540\nwait 0.3");
    EXPECT_FALSE(d.b_dialogueBoxOff);
    EXPECT_EQ(BoxAlpha(run), 1);
    EXPECT_EQ(d.dialogueText->Text(), "첫 줄");
}

TEST(DesktopInput, TheAdvanceKeyGoesOnLikeATapAndBringsBackAHiddenBox) {
    LiveRun run;
    ASSERT_TRUE(run.Do("until-ready 5"));
    auto& d = run.dialogue();
    EXPECT_EQ(d.dialogueText->Text(), "첫 줄");
    // Wherever the pointer is: over the side strip a tap would not advance, the key does.
    run.Do("press 1850 900\nrelease 1850 900\nwait 0.3");
    EXPECT_EQ(d.dialogueText->Text(), "첫 줄");
    run.Do("key advance\nwait 0.3\nuntil-ready 5");
    EXPECT_EQ(d.dialogueText->Text(), "둘째 줄");
    run.Do("click HideBoxButton\nwait 0.3\nkey advance\nwait 0.3");
    EXPECT_FALSE(d.b_dialogueBoxOff);
    EXPECT_EQ(d.dialogueText->Text(), "둘째 줄");
}
