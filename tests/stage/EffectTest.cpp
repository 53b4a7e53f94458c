// Screen shakes and emoticons.
#include <algorithm>

#include "engine/base/Log.h"
#include "game/stage/CameraShakeController.h"
#include "game/stage/EmoticonController.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using game::CameraShakeController;
using game::EmoticonController;
using test::StageFixture;

namespace {
// Shakes the background through CameraShakeController and plays signs on characters through
// EmoticonController, both found by name in the stage scene. A shake writes absolute positions
// around zero and restores the position it found at the start, so the loops sample one axis before
// each step. An emoticon switches on a child of the character, triggers its animator, waits for
// the state to end and switches the child off again.
CameraShakeController& Shaker(StageFixture& s) { return *s.Find("CameraShakeController")->GetComponent<CameraShakeController>(); }
EmoticonController& Emoticons(StageFixture& s) { return *s.Find("EmoticonController")->GetComponent<EmoticonController>(); }
}  // namespace

TEST(Shake, SwingsAroundZeroAndPutsTheBackgroundBackExactly) {
    for (bool vertical : {false, true}) {
        StageFixture s;
        SceneObject& bg = s.bg->Object();
        // Away from zero on both axes, so putting the background back at the origin instead of its
        // old place would show.
        const Vec3 home{33.25f, -12.5f, 0};
        bg.localPosition = home;
        auto& shake = Shaker(s);
        // The strength 1.75 gives swings between -17.5 and 17.5, here for one second with 0.075
        // seconds a swing.
        auto h = s.Start(vertical ? shake.C_CamerShake_Ver(1.75f, 1, 0.075f) : shake.C_CamerShake_Hor(1.75f, 1, 0.075f));
        float low = 1e9f, high = -1e9f, first = vertical ? bg.localPosition.y : bg.localPosition.x;
        int turns = 0, frames = 0;
        // The first swing rises, so the direction starts positive.
        float last = first, direction = 1;
        while (!h.Finished()) {
            float v = vertical ? bg.localPosition.y : bg.localPosition.x;
            float other = vertical ? bg.localPosition.x : bg.localPosition.y;
            EXPECT_EQ(other, vertical ? home.x : home.y);
            low = std::min(low, v);
            high = std::max(high, v);
            // The product is negative when the last move went against the current direction, which
            // marks one turn.
            if ((v - last) * direction < 0) {
                ++turns;
                direction = -direction;
            }
            last = v;
            s.t.Step();
            ++frames;
        }
        // One frame into the swing: -17.5 + 35 * 0.0167 / 0.075 is about -9.72. It is measured
        // from zero, not from the home position.
        EXPECT_NEAR(first, -17.5f + 35 * (1 / 60.0f) / 0.075f, 1e-3f);  // the first swing goes from minus to plus
        EXPECT_GE(low, -17.5f);
        EXPECT_LE(high, 17.5f);
        // A swing lasts only 4.5 frames and each frame moves about 7.8 units, so the samples can
        // miss the ends by a few units.
        EXPECT_LT(low, -13.0f);
        EXPECT_GT(high, 13.0f);
        // 1 / 0.075 is about 13.3 swings.
        EXPECT_NEAR(turns, 13, 1);  // one turn per 0.075 s over a second
        EXPECT_NEAR(frames / 60.0, 1.0, 0.04);
        EXPECT_EQ(bg.localPosition, home);
    }
}

TEST(Shake, OneShorterThanAFrameMovesOnceThenRestores) {
    StageFixture s;
    SceneObject& bg = s.bg->Object();
    auto h = s.Start(Shaker(s).C_CamerShake_Hor(2, 0.001f, 0.075f));
    // The first offset is applied when the routine starts, before it looks at the time. Even this
    // shake is therefore visible for one frame.
    EXPECT_NE(bg.localPosition.x, 0.0f);
    s.t.Step();
    EXPECT_TRUE(h.Finished());
    EXPECT_EQ(bg.localPosition, (Vec3{0, 0, 0}));

    // A cycle of zero never swings back but still ends on time.
    h = s.Start(Shaker(s).C_CamerShake_Ver(1, 0.2f, 0));
    EXPECT_NEAR(s.RunToEnd(h) / 60.0, 0.2, 0.04);
    EXPECT_EQ(bg.localPosition, (Vec3{0, 0, 0}));
}

TEST(Emoticon, PlaysOnTheHeroinesChildOneAndTheExtrasChildZero) {
    struct Case {
        const char* name;
        int child;
        const char* emotion;
        const char* state;
        double seconds;  // from the start: a frame, the trigger's frame, then the state's length
    };
    // The heroines carry the sign as child 1, the extra as child 0. The third emotion leaves the
    // animator in Idle, so the wait lasts that state's 0.5 seconds.
    for (Case c : {Case{"지유", 1, "하트", "Heart", 1.0}, {"반장", 0, "물음표", "Question", 0.8},
                   {"한나", 1, "졸림", "Idle", 0.5}}) {
        StageFixture s;
        s.sm->SkipCharacterOuput({c.name, 0, 0, 1, 0});
        s.t.Step();
        SceneObject* sign = s.Find(c.name)->Child(c.child);
        ASSERT_TRUE(sign) << c.name;
        EXPECT_FALSE(sign->ActiveSelf());
        s.dm->b_readyToClick = true;
        auto h = s.Start(Emoticons(s).C_EmoticonPlay(c.name, c.emotion));
        EXPECT_TRUE(sign->ActiveSelf());
        // The trigger needs a frame or two to take effect, so the state is read after three.
        s.t.Step(3);
        EXPECT_EQ(sign->GetComponent<Animator>()->CurrentState(), c.state) << c.name;
        // The three frames already stepped belong to the measured time.
        int frames = 3 + s.RunToEnd(h);
        EXPECT_NEAR(frames / 60.0, c.seconds + 2 / 60.0, 0.04) << c.name;
        EXPECT_FALSE(sign->ActiveSelf()) << c.name;
        EXPECT_TRUE(s.dm->b_readyToClick);  // the dialogue is never held
    }
}

TEST(Emoticon, ANameNotOnStageDoesNothing) {
    StageFixture s;
    EXPECT_TRUE(s.Start(Emoticons(s).C_EmoticonPlay("루리", "하트")).Finished());
    // A character leaving while her sign plays ends it quietly.
    s.sm->SkipCharacterOuput({"루리", 0, 0, 1, 0});
    s.t.Step();
    auto h = s.Start(Emoticons(s).C_EmoticonPlay("루리", "땀"));
    // She goes while the routine is still waiting on her sign, so it has to notice the loss
    // instead of reading the animator again.
    s.Find("루리")->Destroy();
    s.t.Step();
    // Under five frames, so the routine ends with her and does not wait out the animation.
    EXPECT_LT(s.RunToEnd(h), 5);
}
