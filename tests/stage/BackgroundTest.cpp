// Background draw, removal, darkening and the box wipes on the virtual clock.
#include "engine/base/Log.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using test::StageFixture;

// Runs the SpriteManager's background routines on a StageFixture and checks the image's sprite and
// alpha, the wipe boxes and the dialogue's ready flag. Draws and removals clear b_readyToClick,
// while wipes leave it as it is. Two names are kept: a draw sets nowBackground, whereas
// BackgroundName() follows the wipes too and is emptied by a removal. Darkening is held only in
// the image's alpha, where 0.4 means dark, and later wipes and skips read their starting state
// from it.
TEST(Background, DrawFadesInOnceAndRemovalLetsTheSameNameDrawAgain) {
    StageFixture s;
    s.dm->b_readyToClick = true;
    auto h = s.Start(s.sm->C_DrawBackground("room", 1));
    EXPECT_FALSE(s.dm->b_readyToClick);
    EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/room");
    EXPECT_EQ(s.sm->nowBackground, "room");
    // At most one step of the fade has run, and one frame of a one-second fade is about 0.017.
    EXPECT_LT(s.bg->color.a, 0.05f);
    EXPECT_NEAR(s.RunToEnd(h) / 60.0, 1.0, 0.05);
    EXPECT_EQ(s.bg->color, (Color{1, 1, 1, 1}));

    // Already on stage: nothing at all, not even the ready flag.
    s.dm->b_readyToClick = true;
    EXPECT_TRUE(s.Start(s.sm->C_DrawBackground("room", 1)).Finished());
    EXPECT_TRUE(s.dm->b_readyToClick);

    // Removal with a pause after the fade; the sprite stays.
    auto remove = s.Start(s.sm->C_RemoveBackground(1.2f, 0.5f));
    // The name goes at the start of the removal, not after the fade. That is what lets the same
    // background be drawn again later.
    EXPECT_EQ(s.sm->BackgroundName(), "");
    // The fade and the pause add up: 1.2 + 0.5 = 1.7 seconds.
    EXPECT_NEAR(s.RunToEnd(remove) / 60.0, 1.7, 0.05);
    EXPECT_EQ(s.bg->color.a, 0.0f);
    EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/room");

    auto again = s.Start(s.sm->C_DrawBackground("room", 0.5f));
    EXPECT_FALSE(again.Finished());
    s.RunToEnd(again);
    EXPECT_EQ(s.bg->color.a, 1.0f);
}

TEST(Background, DarkenAlwaysStartsFromFullAndUndoEndsOnFull) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawBackground("room", 0)));
    s.RunToEnd(s.Start(s.sm->C_RemoveBackground(0.75f, 0)));
    // The darkening below must start from a fully removed image, or its jump to full would prove
    // nothing.
    ASSERT_EQ(s.bg->color.a, 0.0f);

    auto fade = s.Start(s.sm->C_FadeBackground(0.35f));
    EXPECT_GT(s.bg->color.a, 0.9f);  // a removed background jumps to full first
    s.RunToEnd(fade);
    EXPECT_FLOAT_EQ(s.bg->color.a, 0.4f);

    auto undo = s.Start(s.sm->C_UndoBackground(0.35f));
    s.t.Step();  // two steps taken
    // A straight fade would stand at 0.4 + 0.6 * 0.0333 / 0.35, about 0.457, after two steps. A
    // step that starts from the current alpha gets further than that.
    float linear = 0.4f + 0.6f * (2.0f / 60) / 0.35f;
    EXPECT_GT(s.bg->color.a, linear);  // each step starts where the last one ended
    s.RunToEnd(undo);
    EXPECT_EQ(s.bg->color, (Color{1, 1, 1, 1}));

    // Nothing to remove: only the name and the flag change.
    s.bg->sprite = nullptr;
    s.dm->b_readyToClick = true;
    EXPECT_TRUE(s.Start(s.sm->C_RemoveBackground(0.75f, 0)).Finished());
    EXPECT_FALSE(s.dm->b_readyToClick);
    // With no sprite the fade is skipped, so the alpha keeps the full value that the undo left.
    EXPECT_EQ(s.bg->color.a, 1.0f);
}

TEST(Background, WipesTakeTwoPhasesOfTheSpeedLevelsLength) {
    // Directions 1 and 2 belong to the horizontal wipe, coming in from negative and positive x; 3
    // and 4 belong to the vertical one, from positive and negative y.
    struct Case {
        int speed, direction;
        float phase;
        float phase1Sign;  // which side the box comes in from
        bool vertical;
    };
    // Levels 1, 2 and 4 take 3, 2 and 0.7 seconds a phase; 0, 3 and 5 all take one second.
    for (Case c : {Case{0, 1, 1, -1, false}, Case{1, 2, 3, 1, false}, Case{2, 3, 2, 1, true},
                   Case{3, 4, 1, -1, true}, Case{4, 1, 0.7f, -1, false}, Case{5, 3, 1, 1, true}}) {
        StageFixture s;
        s.RunToEnd(s.Start(s.sm->C_DrawBackground("room", 0)));
        SceneObject* box = c.vertical ? s.sm->transitionBox_ver : s.sm->transitionBox_hor;
        auto axis = [&] { return c.vertical ? box->localPosition.y : box->localPosition.x; };
        s.dm->b_readyToClick = true;
        double start = s.t.Time();
        auto h = s.Start(c.vertical ? s.sm->C_Transition_Vertical("street", c.speed, c.direction)
                                    : s.sm->C_Transition_horizontal("street", c.speed, c.direction));
        EXPECT_EQ(s.sm->BackgroundName(), "street");
        EXPECT_EQ(axis() * c.phase1Sign > 0, true) << c.speed;
        // Negative until the new sprite is first seen, so the block in the loop runs once.
        double changed = -1;
        float before = axis();
        while (!h.Finished()) {
            s.t.Step();
            if (changed < 0 && NameOf(s.bg->sprite) == "1_Background/street") {
                changed = s.t.Time() - start;
                EXPECT_EQ(before, 0.0f) << c.speed;  // phase 1 ended with the box covering the stage
                EXPECT_EQ(s.dm->dialogueText->Text(), "");
                EXPECT_EQ(s.dm->cinematicText->Text(), "");
                EXPECT_EQ(s.dm->nameText->Text(), "");
            }
            // Keeps the position from the end of this frame. When the sprite changes in the next
            // one, the box may already be leaving, and only the older value shows that it stood at
            // exactly 0.
            before = axis();
        }
        EXPECT_NEAR(changed, c.phase, 0.05) << c.speed;
        // Both phases last equally long, so level 1 with 3 seconds a phase takes 6 in all.
        EXPECT_NEAR(s.t.Time() - start, 2 * c.phase, 0.06) << c.speed;
        // The box leaves on the side opposite to its entry: in from the negative side, it ends at
        // +4000.
        EXPECT_EQ(axis(), -4000 * c.phase1Sign) << c.speed;
        EXPECT_TRUE(s.dm->b_readyToClick);  // wipes leave the flag alone
        EXPECT_EQ(s.sm->nowBackground, "room");
    }
}

TEST(Background, AWipeBringsARemovedBackgroundBackButKeepsADarkOneDark) {
    for (bool darken : {false, true}) {
        StageFixture s;
        s.RunToEnd(s.Start(s.sm->C_DrawBackground("room", 0)));
        // Both calls use zero times and differ only in the alpha they leave: 0.4 for the dark
        // image, 0 for the removed one.
        s.RunToEnd(s.Start(darken ? s.sm->C_FadeBackground(0) : s.sm->C_RemoveBackground(0, 0)));
        s.RunToEnd(s.Start(s.sm->C_Transition_horizontal("street", 4, 2)));
        EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/street");
        EXPECT_FLOAT_EQ(s.bg->color.a, darken ? 0.4f : 1.0f);
    }
}

TEST(Background, AWipeToAMissingBackgroundOrAWrongDirectionLeavesTheBox) {
    StageFixture s;
    LogCapture log;
    Vec3 before = s.sm->transitionBox_hor->localPosition;
    EXPECT_TRUE(s.Start(s.sm->C_Transition_horizontal("nowhere", 3, 1)).Finished());
    EXPECT_TRUE(log.Contains("nowhere스프라이트를 찾을 수 없습니다."));
    // This text has a space after the name and the one above has none. Neither contains the other,
    // so both have to be logged.
    EXPECT_TRUE(log.Contains("nowhere 스프라이트를 찾을 수 없습니다."));
    EXPECT_EQ(s.sm->BackgroundName(), "nowhere");
    // A vertical direction sent to the horizontal wipe does nothing either.
    EXPECT_TRUE(s.Start(s.sm->C_Transition_horizontal("street", 3, 3)).Finished());
    // A few extra frames would show a box that starts moving late.
    s.t.Step(5);
    EXPECT_EQ(s.sm->transitionBox_hor->localPosition, before);
    EXPECT_EQ(NameOf(s.bg->sprite), "Sprites/scene_bg");
}

TEST(Background, SkipRebuildsTheImageAtOnce) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawBackground("room", 0)));
    s.RunToEnd(s.Start(s.sm->C_FadeBackground(0)));
    s.sm->SkipBackgroundOutput("street");
    EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/street");
    // The rebuild keeps a dark image dark, as a wipe does.
    EXPECT_FLOAT_EQ(s.bg->color.a, 0.4f);
    s.sm->SkipBackgroundOutput("");
    EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/street");
    // The image is hidden through its alpha alone and the sprite stays, as after a removal.
    EXPECT_EQ(s.bg->color.a, 0.0f);
    s.sm->SkipBackgroundOutput("room");
    // From alpha 0 the rebuild goes to full, whereas the 0.4 above was kept.
    EXPECT_EQ(s.bg->color.a, 1.0f);
    EXPECT_EQ(s.sm->BackgroundName(), "room");  // untouched by the rebuild
    EXPECT_EQ(s.sm->nowBackground, "room");

    // The unused cover wipe: in from the right, then the vertical box out at the bottom.
    auto h = s.Start(s.sm->C_Transition_Skip("", 0, 0));
    EXPECT_NEAR(s.RunToEnd(h) / 60.0, 2.0, 0.06);
    // This box stays where it covers the stage; only the vertical one moves away.
    EXPECT_EQ(s.sm->transitionBox_hor->localPosition.x, 0.0f);
    EXPECT_EQ(s.sm->transitionBox_ver->localPosition.y, -4000.0f);
}
