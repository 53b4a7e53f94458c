// Extras on stage and the full-stage SD images.
#include "engine/base/Log.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using game::CharacterOutputData;
using game::SpriteManager;
using test::StageFixture;

TEST(Extra, EachNameDrawsItsOwnSpriteFadedInWithTheDrawingSettings) {
    struct Case {
        const char* name;
        int index;
    };
    for (Case c : {Case{"반장", 3}, {"찬은", 2}, {"소년1", 0}, {"여자", 11}}) {
        StageFixture s;
        s.sm->DrawingSetting(SpriteManager::CLOSE, -200, 0.5f);
        // Raised by hand so that the check after Start means something: the routine runs up to its
        // first wait inside Start and has lowered the flag before any frame is stepped.
        s.dm->b_readyToClick = true;
        auto h = s.Start(s.sm->C_DrawExtra(c.name));
        EXPECT_FALSE(s.dm->b_readyToClick);
        int frames = s.RunToEnd(h);
        // At 60 frames a second 0.5 s is 30 frames, so about 31 are expected; the 0.04 tolerance
        // leaves two frames either way.
        EXPECT_NEAR(frames / 60.0, 0.5 + 1 / 60.0, 0.04) << c.name;  // the fade and one frame
        SceneObject* e = s.Find(c.name);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->Parent(), s.sm->extras);
        EXPECT_EQ(StageFixture::Sprite(e), "Sprites/extra_" + std::to_string(c.index));
        EXPECT_EQ(StageFixture::Alpha(e), 1.0f);
        EXPECT_EQ(e->localPosition, (Vec3{-200, -300, 0}));  // the close template's own height
        auto* d = e->GetComponent<CharacterOutputData>();
        EXPECT_EQ(d->charName, c.name);
        EXPECT_EQ(d->distance, 0);
        EXPECT_EQ(d->posX, -200.0f);
    }
}

// The two fades overlap: the new object appears 0.25 s in, while the old one still has about 0.5 s
// of its 0.75 s fade to go.
TEST(Extra, DrawingTheSameExtraAgainFadesTheOldOneOutWithAHeadStart) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawExtra("소년1")));
    SceneObject* first = s.Find("소년1");
    // The raw pointer can't tell whether its object still exists, so a weak reference is taken
    // while it lives and asked at the end.
    Weak<SceneObject> weakFirst = first->WeakSelf();
    auto h = s.Start(s.sm->C_DrawExtra("소년1"));
    // For 0.25 s only the old one is there, fading.
    int before = 0;
    // The second child ends the loop; if none ever comes, the cap of 60 frames does, and the 0.25
    // s check then fails with 1.0.
    while (s.sm->extras->ChildCount() == 1 && before < 60) {
        s.t.Step();
        ++before;
    }
    EXPECT_NEAR(before / 60.0, 0.25, 0.02);
    EXPECT_LT(StageFixture::Alpha(first), 1.0f);
    // New extras are appended, so the old one still holds index 0. A search by name would be
    // ambiguous here, as both carry the same name.
    SceneObject* second = s.sm->extras->Child(1);
    EXPECT_EQ(second->Name(), "소년1");
    s.RunToEnd(h);
    EXPECT_EQ(StageFixture::Alpha(second), 1.0f);
    s.t.Step(10);
    EXPECT_FALSE(weakFirst);  // gone after its 0.75 s fade
    EXPECT_EQ(s.Find("소년1"), second);
}

TEST(Extra, AnUnlistedNameIsLoggedAndLeftUnfadedUntilRemoved) {
    StageFixture s;
    LogCapture log;
    int frames = s.RunToEnd(s.Start(s.sm->C_DrawExtra("전학생")));
    EXPECT_LE(frames, 1);
    EXPECT_TRUE(log.Contains("해당 엑스트라 스프라이트가 존재하지 않습니다"));
    SceneObject* e = s.Find("전학생");
    ASSERT_TRUE(e);
    EXPECT_EQ(StageFixture::Alpha(e), 0.0f);
    EXPECT_EQ(StageFixture::Sprite(e), "Sprites/extra_template");
    s.RunToEnd(s.Start(s.sm->C_DeleteCharacter("전학생", 0.75f)));
    // One more frame lets a pending destruction take effect before the children are counted.
    s.t.Step();
    EXPECT_EQ(s.sm->extras->ChildCount(), 0);

    // Far away there is no template: nothing is made, nothing waits.
    s.sm->distance = SpriteManager::FAR;
    EXPECT_TRUE(s.Start(s.sm->C_DrawExtra("반장")).Finished());
    EXPECT_EQ(s.sm->extras->ChildCount(), 0);
}

TEST(Extra, TheSkipRebuildsExtrasAtOnceFromTheirRecord) {
    StageFixture s;
    s.RunToEnd(s.Start(s.sm->C_DrawExtra("반장")));
    SceneObject* old = s.Find("반장");
    s.sm->SkipCharacterOuput({"반장", 0, 0, SpriteManager::CLOSE, 420});
    s.sm->SkipCharacterOuput({"전학생", 0, 0, SpriteManager::NORMAL, -100});
    // Destruction is only marked here, so the old object can still be asked; the step below is
    // what takes it away.
    EXPECT_TRUE(old->IsDestroyPending());
    s.t.Step();
    SceneObject* e = s.Find("반장");
    ASSERT_TRUE(e && e != old);
    EXPECT_EQ(e->localPosition, (Vec3{420, -300, 0}));
    EXPECT_EQ(StageFixture::Sprite(e), "Sprites/extra_3");
    EXPECT_EQ(StageFixture::Alpha(e), 1.0f);
    SceneObject* unlisted = s.Find("전학생");
    ASSERT_TRUE(unlisted);
    EXPECT_EQ(StageFixture::Sprite(unlisted), "Sprites/extra_template");
    EXPECT_EQ(unlisted->GetComponent<CharacterOutputData>()->posX, -100.0f);
}

TEST(SD, TheFirstImageFadesInAndTheNextSwapsAtOnce) {
    StageFixture s;
    Image* sd = s.sm->SD_Image;
    auto h = s.Start(s.sm->C_DrawSD("sd_a", 0.5f));
    EXPECT_TRUE(s.sm->b_openSD);
    EXPECT_TRUE(sd->Object().ActiveSelf());
    int frames = s.RunToEnd(h);
    EXPECT_NEAR(frames / 60.0, 1.0, 0.04);  // 0.5 s of fade, 0.5 s of wait
    EXPECT_EQ(sd->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(NameOf(sd->sprite), "5_SDScene/sd_a");

    h = s.Start(s.sm->C_DrawSD("sd_b", 0.5f));
    EXPECT_EQ(NameOf(sd->sprite), "5_SDScene/sd_b");  // no fade
    EXPECT_EQ(sd->color.a, 1.0f);
    // The fade length passed in plays no part while an image is already up; only the half second
    // of wait remains, about 30 frames.
    EXPECT_NEAR(s.RunToEnd(h) / 60.0, 0.5, 0.02);

    // A missing image: logged, the image shows nothing, the routine goes on.
    LogCapture log;
    s.RunToEnd(s.Start(s.sm->C_DrawSD("없는그림", 0.5f)));
    EXPECT_TRUE(log.Contains("스프라이트를 찾을 수 없습니다."));
    EXPECT_FALSE(sd->sprite);
}

TEST(SD, RemovalFadesOutHidesAndWaitsHalfASecond) {
    StageFixture s;
    Image* sd = s.sm->SD_Image;
    s.RunToEnd(s.Start(s.sm->C_DrawSD("sd_a", 0.5f)));
    auto h = s.Start(s.sm->C_RemoveSD(0.5f));
    EXPECT_FALSE(s.sm->b_openSD);
    int fading = 0;
    while (sd->Object().ActiveSelf() && fading < 200) {
        s.t.Step();
        ++fading;
    }
    EXPECT_NEAR(fading / 60.0, 0.5, 0.04);
    EXPECT_EQ(sd->color, (Color{1, 1, 1, 0}));
    // Counted from the moment the image is hidden, so the whole removal takes about 1 s: 0.5 s of
    // fade, then 0.5 s of wait.
    EXPECT_NEAR(s.RunToEnd(h) / 60.0, 0.5, 0.02);

    // Shown again later, it fades in from nothing.
    s.Start(s.sm->C_DrawSD("sd_b", 0.5f));
    s.t.Step();
    EXPECT_GT(sd->color.a, 0.0f);
    // After one frame of a 0.5 s fade a linear rise would stand at 1/30, about 0.033; a value of 1
    // would mean the image was swapped in as if another were still open.
    EXPECT_LT(sd->color.a, 0.1f);
}
