// Heroines on stage: draw, replace, move, remove and the rebuild after a skip.
#include "engine/base/Log.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using game::CharacterOutputData;
using game::SpriteManager;
using test::StageFixture;

namespace {
// Puts heroines on stage through the SpriteManager and checks their sprites, positions, alpha and
// stored data while routines run. A draw reads the shared distance, posX and drawingTime, so the
// tests set these first. If the heroine is already there, she is renamed "oldHeroine", a new
// instance fades in under her real name and the old one is destroyed later; a running deletion
// holds back any draw. Data gives null for a missing object or one without the component, so
// callers must find the character first.
CharacterOutputData* Data(SceneObject* o) { return o ? o->GetComponent<CharacterOutputData>() : nullptr; }
}  // namespace

TEST(Character, DrawUsesTheSettingsAndTheHeroinesSprites) {
    StageFixture s;
    // Only the distance is refused: the position 120 and the time 0.5 from the same call are taken
    // and show up in the draw below.
    s.sm->DrawingSetting(5, 120, 0.5f);  // an unknown distance keeps the old one
    EXPECT_EQ(s.sm->distance, SpriteManager::NORMAL);
    s.dm->b_readyToClick = true;
    auto h = s.Start(s.sm->C_DrawCharacter("지유", SpriteManager::SIDE, 2));
    EXPECT_FALSE(s.dm->b_readyToClick);
    int frames = s.RunToEnd(h);
    EXPECT_NEAR(frames / 60.0, 0.5, 0.06);
    SceneObject* jy = s.Find("지유");
    ASSERT_TRUE(jy);
    EXPECT_EQ(jy->Parent(), s.sm->characters);
    // The x comes from posX, the y from the template of the chosen distance.
    EXPECT_EQ(jy->localPosition, (Vec3{120, -100, 0}));  // the template's own height
    // Pose 1 picks the second winter body and the side faces, and expression 2 is the index into
    // those faces.
    EXPECT_EQ(StageFixture::Sprite(jy), "Sprites/jy_winter_1");
    EXPECT_EQ(StageFixture::Face(jy), "Sprites/jy_face_side_2");
    EXPECT_EQ(StageFixture::Alpha(jy), 1.0f);
    auto* d = Data(jy);
    EXPECT_EQ(d->charName, "지유");
    EXPECT_EQ(d->distance, 1);
    EXPECT_EQ(d->pose, 1);
    EXPECT_EQ(d->expression, 2);
    EXPECT_EQ(d->posX, 120.0f);

    // Unlike DrawingSetting, this setter stores the value as given.
    s.sm->DistanceSetting(5);
    EXPECT_EQ(s.sm->distance, 5);
    s.sm->ResetDrawingSetting();
    EXPECT_EQ(s.sm->distance, 1);
    EXPECT_EQ(s.sm->posX, 0.0f);
    EXPECT_EQ(s.sm->drawingTime, 0.75f);
}

TEST(Character, AnExpressionChangeFadesInOverTheOldOneWithoutAPause) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawCharacter("지유", 0, 1)));
    SceneObject* old = s.Find("지유");
    // The old instance is destroyed later in this test. A weak handle turns false at that point,
    // where the raw pointer would dangle.
    Weak<SceneObject> weakOld = old->WeakSelf();
    auto h = s.Start(s.sm->C_DrawCharacter("지유", 0, 2));
    // The rename happens in the first run of the routine, so from here on a search for her name
    // can only find the new instance.
    EXPECT_EQ(old->Name(), "oldHeroine");
    s.t.Step(3);
    SceneObject* now = s.Find("지유");
    ASSERT_TRUE(now && now != old);
    EXPECT_GT(StageFixture::Alpha(now), 0.0f);  // no head start for the old one
    while (!h.Finished()) {
        // The old figure stays opaque below until the new one is complete. If both faded together,
        // the background would shine through her.
        EXPECT_EQ(StageFixture::Alpha(old), 1.0f);
        s.t.Step();
    }
    EXPECT_EQ(StageFixture::Face(now), "Sprites/jy_face_front_2");
    EXPECT_EQ(old->Name(), "oldHeroine");
    EXPECT_LT(StageFixture::Alpha(old), 1.0f);
    // Afterwards the old one fades out under the new one over the drawing time.
    int frames = 0;
    // The weak handle ends the loop on the frame that destroys the old instance; the limit ends it
    // if that never happens.
    while (weakOld && frames < 200) {
        s.t.Step();
        ++frames;
    }
    // No drawing time was set, so the default of 0.75 seconds applies, about 45 frames.
    EXPECT_NEAR(frames / 60.0, 0.75, 0.06);
    EXPECT_EQ(s.sm->characters->ChildCount(), 1);
}

TEST(Character, AMoveCrossFadesWithAHeadStartForTheOldOne) {
    struct Case {
        int distance;
        int framesBeforeDelete;  // after the new instance exists
        double headStart;
        float templateY;
    };
    // The head starts of 0.25 and 0.35 seconds are 15 and 21 frames, and the tolerance of 0.02
    // allows about one frame either way.
    for (Case c : {Case{SpriteManager::NORMAL, 1, 0.25, -100}, Case{SpriteManager::CLOSE, 0, 0.35, -300}}) {
        StageFixture s;
        s.sm->distance = c.distance;
        s.RunToEnd(s.Start(s.sm->C_DrawCharacter("지유", 0, 0)));
        SceneObject* old = s.Find("지유");
        // Pose and expression stay the same, so the changed position alone makes this draw a move.
        s.sm->posX = 300;
        auto h = s.Start(s.sm->C_DrawCharacter("지유", 0, 0));
        // Each holds the frame number of an event, with -1 for not seen yet.
        int made = -1, oldFades = -1, newFades = -1;
        SceneObject* now = nullptr;
        for (int frame = 1; !h.Finished() && frame < 300; ++frame) {
            s.t.Step();
            // Nobody bears the name between the rename and the creation of the new instance, so
            // the first hit marks that creation.
            if (!now && s.Find("지유")) now = s.Find("지유"), made = frame;
            // The order of the two tests matters. Once the fade has begun, old is not read again,
            // since it may be destroyed before the routine ends.
            if (oldFades < 0 && StageFixture::Alpha(old) < 1) oldFades = frame;
            if (newFades < 0 && now && StageFixture::Alpha(now) > 0) newFades = frame;
        }
        EXPECT_EQ(oldFades - made, c.framesBeforeDelete) << c.distance;
        EXPECT_NEAR((newFades - oldFades) / 60.0, c.headStart, 0.02) << c.distance;
        EXPECT_EQ(now->localPosition, (Vec3{300, c.templateY, 0}));
        // A second is enough for what is left of the old instance's fade, so only the new one
        // should remain.
        s.t.Step(60);
        EXPECT_EQ(s.sm->characters->ChildCount(), 1) << c.distance;
    }
}

TEST(Character, ADrawWaitsForARunningDeletion) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawCharacter("루리", 0, 0)));
    auto del = s.Start(s.sm->C_DeleteCharacter("루리", 0.5f));
    // Set as soon as the deletion starts, so a draw asked for in the same frame already sees it.
    EXPECT_TRUE(s.sm->Deleting());
    auto draw = s.Start(s.sm->C_DrawCharacter("지유", 0, 0));
    while (!del.Finished()) {
        // Checked before each step, as the waiting draw may go on in the frame in which the
        // deletion ends.
        EXPECT_FALSE(s.Find("지유"));
        s.t.Step();
    }
    EXPECT_FALSE(s.sm->Deleting());
    s.RunToEnd(draw);
    EXPECT_TRUE(s.Find("지유"));
    EXPECT_FALSE(s.Find("루리"));

    // A name not on stage: logged, and nothing is held afterwards.
    LogCapture log;
    EXPECT_TRUE(s.Start(s.sm->C_DeleteCharacter("한나", 0.75f)).Finished());
    EXPECT_TRUE(log.Contains("지우려는 캐릭터를 찾을 수 없습니다"));
    EXPECT_FALSE(s.sm->Deleting());
    // A deletion that left its mark behind would keep this draw waiting, so she would not appear.
    s.RunToEnd(s.Start(s.sm->C_DrawCharacter("한나", 0, 0)));
    EXPECT_TRUE(s.Find("한나"));
}

TEST(Character, DeleteAllTakesOneFramePerCharacterAndExtra) {
    StageFixture s;
    // The rebuild call puts all three on stage without fades. Its values are name, pose,
    // expression, distance and position.
    for (const char* name : {"지유", "한나", "루리"}) s.sm->SkipCharacterOuput({name, 0, 0, 1, 0});
    s.sm->extras->AddChild("반장");
    s.sm->extras->AddChild("소녀1");
    s.dm->b_readyToClick = true;
    auto h = s.Start(s.sm->C_DeleteAllCharancter());
    EXPECT_FALSE(s.dm->b_readyToClick);
    // Three characters and two extras make five frames.
    EXPECT_EQ(s.RunToEnd(h), 5);
    EXPECT_EQ(s.sm->characters->ChildCount(), 0);
    EXPECT_EQ(s.sm->extras->ChildCount(), 0);
}

TEST(Character, AMoveHopsAndEndsSnappedAtTheTarget) {
    struct Case {
        float start, target, speed;
    };
    // One walk to the right, one to the left, and one that already stands at its target.
    for (Case c : {Case{0, 150, 200}, Case{100, -80, 400}, Case{50, 50, 200}}) {
        StageFixture s;
        s.sm->posX = c.start;
        s.RunToEnd(s.Start(s.sm->C_DrawCharacter("지유", 0, 0)));
        SceneObject* jy = s.Find("지유");
        auto h = s.Start(s.sm->C_MoveCharacter("지유", c.target, c.speed));
        // The stored position is the target from the start of the walk, ahead of the object
        // itself. A rebuild from this data would place her at the end.
        EXPECT_EQ(Data(jy)->posX, c.target);
        float top = -100;
        while (!h.Finished()) {
            s.t.Step();
            top = std::max(top, jy->localPosition.y);
        }
        // A walk of no length has no time to hop, so only its upper bound is checked.
        if (c.start != c.target) {
            EXPECT_GT(top, -100 + 10.0f) << c.target;
        }
        EXPECT_LT(top, -100 + 12.5f + 2.0f) << c.target;
        // Exact in both axes: she must land on the target and come back down to the template's
        // height, wherever the last hop was cut.
        EXPECT_EQ(jy->localPosition, (Vec3{c.target, -100, 0})) << c.target;
    }
    // Nobody of that name: nothing happens.
    StageFixture s;
    EXPECT_TRUE(s.Start(s.sm->C_MoveCharacter("지유", 100, 200)).Finished());
}

TEST(Character, ContentFaultsAreLoggedAndNeverHoldTheStage) {
    struct Case {
        const char* what;
        const char* name;
        int distance, pose, expression;
        const char* message;
        const char* body;
        const char* face;
    };
    // Nobody is drawn in the template's own images: a wrong name or pose draws nothing,
    // a wrong face shows the heroine's own first face.
    for (Case c : {Case{"far", "지유", 2, 0, 0, "지유 캐릭터는 거리 2(으)로 출력할 수 없습니다.", "", ""},
                   Case{"misspelt name", "지우", 1, 0, 1, "지우(은)는 히로인의 이름이 아니어서 캐릭터를 출력하지 않습니다.", "", ""},
                   Case{"an extra's name", "반장", 1, 0, 0, "반장(은)는 히로인의 이름이 아니어서 캐릭터를 출력하지 않습니다.", "", ""},
                   Case{"pose", "루리", 1, 2, 1, "루리 캐릭터의 포즈 2(이)가 잘못되어 출력하지 않습니다.", "", ""},
                   Case{"face index", "한나", 1, 0, 9, "한나 캐릭터의 표정 번호가 잘못되어 첫 표정으로 출력합니다: 9",
                        "Sprites/hn_winter_0", "Sprites/hn_face_front_0"},
                   Case{"negative face", "루리", 1, 1, -1, "루리 캐릭터의 표정 번호가 잘못되어 첫 표정으로 출력합니다: -1",
                        "Sprites/rl_winter_1", "Sprites/rl_face_side_0"},
                   Case{"short winter list", "한나", 1, 1, 1, "한나 캐릭터의 몸 스프라이트가 부족합니다. 포즈: 1",
                        "Sprites/template_body", "Sprites/hn_face_side_1"}}) {
        StageFixture s;
        LogCapture log;
        s.sm->distance = c.distance;
        int frames = s.RunToEnd(s.Start(s.sm->C_DrawCharacter(c.name, c.pose, c.expression)));
        // Refused draws have to end soon too, since the story waits for them.
        EXPECT_LT(frames, 120) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        // When nobody was drawn, Find gives null, and the fixture's helpers have to accept that.
        EXPECT_EQ(StageFixture::Sprite(s.Find(c.name)), c.body) << c.what;
        EXPECT_EQ(StageFixture::Face(s.Find(c.name)), c.face) << c.what;
        // Not finding the name is not enough. The parent must have no child at all, or a half-made
        // figure could be left under another name.
        if (!*c.body) {
            EXPECT_EQ(s.sm->characters->ChildCount(), 0) << c.what;
        }
    }

    // A wrong pose for a heroine already on stage leaves her as she stands.
    {
        StageFixture s;
        s.RunToEnd(s.Start(s.sm->C_DrawCharacter("루리", 0, 1)));
        s.RunToEnd(s.Start(s.sm->C_DrawCharacter("루리", 2, 1)));
        EXPECT_EQ(StageFixture::Face(s.Find("루리")), "Sprites/rl_face_front_1");
        EXPECT_EQ(StageFixture::Alpha(s.Find("루리")), 1.0f);
        EXPECT_EQ(s.sm->characters->ChildCount(), 1);
    }

    // Far away with someone already on stage: she stays, under her own name.
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawCharacter("지유", 0, 0)));
    s.sm->distance = SpriteManager::FAR;
    s.RunToEnd(s.Start(s.sm->C_DrawCharacter("지유", 0, 1)));
    ASSERT_TRUE(s.Find("지유"));
    // The distance has to be checked before the rename, or the refused draw would leave her on
    // stage under the wrong name.
    EXPECT_FALSE(s.Find("oldHeroine"));
    EXPECT_EQ(s.sm->characters->ChildCount(), 1);

    // A walk that could never arrive is placed at once.
    LogCapture log;
    // With speed 0 no step would bring her closer, so the routine sets the position and ends at
    // once.
    EXPECT_TRUE(s.Start(s.sm->C_MoveCharacter("지유", 300, 0)).Finished());
    EXPECT_EQ(s.Find("지유")->localPosition.x, 300.0f);
}

TEST(Character, SkipRebuildsAtFullOpacityWithoutFading) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawCharacter("지유", 0, 0)));
    SceneObject* old = s.Find("지유");
    s.dm->b_readyToClick = true;
    // Pose 3, expression 1, distance 0 and position -250; TestSkip rebuilds from this record.
    s.sm->charInfo = {"지유", 3, 1, 0, -250};
    s.sm->TestSkip();
    // The old instance is only marked here and goes with the next frame. Hence the step before the
    // search, which could otherwise return it.
    EXPECT_TRUE(old->IsDestroyPending());
    s.t.Step();
    SceneObject* jy = s.Find("지유");
    ASSERT_TRUE(jy && jy != old);
    EXPECT_EQ(StageFixture::Sprite(jy), "Sprites/jy_winter_1");  // any pose but 0 is the side
    EXPECT_EQ(StageFixture::Face(jy), "Sprites/jy_face_side_1");
    EXPECT_EQ(jy->localPosition, (Vec3{-250, -300, 0}));  // the close template
    EXPECT_EQ(StageFixture::Alpha(jy), 1.0f);
    // The data keeps the pose as given, although the side sprites were chosen for it.
    EXPECT_EQ(Data(jy)->pose, 3);
    EXPECT_TRUE(s.dm->b_readyToClick);

    LogCapture log;
    s.sm->SkipCharacterOuput({"루리", 0, 0, 2, 0});
    EXPECT_TRUE(log.Contains("루리 캐릭터는 거리 2(으)로 출력할 수 없습니다."));
    EXPECT_FALSE(s.Find("루리"));
}
