// Fast skip: the stage rebuilt from the scenario's commands behind the wipe box, then
// the last line played as usual.
#include "engine/base/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/stage/DialogueCellphoneController.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using game::CharacterOutputData;
using test::StageFixture;

namespace {
struct SkipFixture : StageFixture {
    explicit SkipFixture(const char* scenario) {
        dm->typingSpeed = 0;
        dm->GetDialogue(scenario);
        WaitForPlayer();
    }
    int WaitForPlayer(int limit = 600) {
        int frames = 0;
        while (!dm->WaitingForPlayer() && frames < limit) {
            t.Step();
            ++frames;
        }
        return frames;
    }
    // Skips and runs until both skip flags are down again; the frames it took.
    int SkipToEnd() {
        dm->Skip();
        EXPECT_TRUE(dm->b_ClickedSkip);
        EXPECT_TRUE(dm->b_optionMode);
        int frames = 0;
        while ((dm->b_ClickedSkip || dm->b_optionMode) && frames < 600) {
            t.Step();
            ++frames;
        }
        return frames;
    }
    void Tap() {
        t.platform().QueueTap({960, 540});
        t.Step(10);
    }
    CharacterOutputData* Data(const char* name) {
        SceneObject* o = Find(name);
        return o ? o->GetComponent<CharacterOutputData>() : nullptr;
    }
};
}  // namespace

TEST(Skip, RebuildsTheStageThatTheScenariosCommandsLeaveBehind) {
    SkipFixture s("Skip");
    s.sm->SkipCharacterOuput({"루리", 0, 0, 1, -400});  // left on stage by an earlier scenario
    s.t.Step();
    LogCapture log;
    int frames = s.SkipToEnd();
    // 0.45 s to cover, a frame per removed character (지유, 한나, 루리, 소년1), 0.45 s to uncover.
    EXPECT_NEAR(frames / 60.0, 0.45 + 4 / 60.0 + 0.45, 0.04);
    EXPECT_EQ(s.sm->transitionBox_hor->localPosition.x, 4000.0f);

    CharacterOutputData* jy = s.Data("지유");
    ASSERT_TRUE(jy);
    EXPECT_EQ(jy->pose, 1);
    EXPECT_EQ(jy->expression, 3);
    EXPECT_EQ(jy->distance, 1);
    EXPECT_EQ(jy->posX, 300.0f);
    EXPECT_EQ(s.Find("지유")->localPosition.x, 300.0f);
    EXPECT_EQ(StageFixture::Face(s.Find("지유")), "Sprites/jy_face_side_0");  // the fixture has three faces
    ASSERT_TRUE(s.Data("한나"));
    EXPECT_EQ(s.Data("한나")->posX, 0.0f);
    EXPECT_EQ(StageFixture::Alpha(s.Find("한나")), 1.0f);
    ASSERT_TRUE(s.Data("소년1"));
    EXPECT_EQ(s.Data("소년1")->distance, 0);  // 거리(0) before its draw
    EXPECT_EQ(s.Find("소년1")->Parent(), s.sm->extras);
    EXPECT_FALSE(s.Find("반장"));  // drawn and removed
    EXPECT_FALSE(s.Find("루리"));  // from an earlier scenario; the move of a name without a record is ignored
    EXPECT_EQ(s.sm->characters->ChildCount(), 2);
    EXPECT_EQ(s.sm->extras->ChildCount(), 1);

    EXPECT_EQ(s.bg->color.a, 0.0f);  // 배경제거 after the last 배경출력
    EXPECT_FALSE(s.dm->CinematicMode());
    EXPECT_TRUE(s.dm->ConnectMode());
    EXPECT_FALSE(s.sm->SD_Image->Object().ActiveSelf());

    // The last line plays as usual and the player taps on to the end.
    s.WaitForPlayer();
    EXPECT_EQ(s.dm->dialogueText->Text(), "마지막 줄.");
    EXPECT_EQ(s.dm->nowIndex, static_cast<int>(s.dm->Lines().size()));
    s.Tap();
    EXPECT_TRUE(log.Contains("대화 끝"));
}

TEST(Skip, IsRefusedUnlessTheEngineWaitsBetweenLines) {
    struct Case {
        const char* what;
        bool ready, commanding, option, clickedSkip;
    };
    for (Case c : {Case{"typing", false, false, false, false}, {"a command runs", true, true, false, false},
                   {"a choice list is open", true, true, true, false}, {"the next-day button is up", true, false, false, true}}) {
        SkipFixture s("SkipPlain");
        s.dm->b_readyToClick = c.ready;
        s.dm->b_commanding = c.commanding;
        s.dm->b_optionMode = c.option;
        s.dm->b_ClickedSkip = c.clickedSkip;
        s.dm->Skip();
        s.t.Step(60);
        EXPECT_EQ(s.dm->b_ClickedSkip, c.clickedSkip) << c.what;
        EXPECT_EQ(s.dm->b_optionMode, c.option) << c.what;
        EXPECT_EQ(s.sm->transitionBox_hor->localPosition.x, 4000.0f) << c.what;
        EXPECT_EQ(s.dm->nowIndex, 1) << c.what;
    }

    // While a line really types.
    StageFixture s;
    s.dm->typingSpeed = 0.2f;
    s.dm->GetDialogue("SkipPlain");
    s.t.Step(2);
    s.dm->Skip();
    EXPECT_FALSE(s.dm->b_ClickedSkip);
    EXPECT_FALSE(s.dm->b_optionMode);
}

// The fixture ends with a line break, whose empty piece is not the line to land on.
TEST(Skip, OnTheLastLinePlaysItAgain) {
    SkipFixture s("SkipPlain");
    s.Tap();
    s.WaitForPlayer();
    ASSERT_EQ(s.dm->dialogueText->Text(), "둘.");
    s.dm->dialogueText->SetText("");
    s.SkipToEnd();
    s.WaitForPlayer();
    EXPECT_EQ(s.dm->dialogueText->Text(), "둘.");
    EXPECT_EQ(s.dm->nowIndex, 2);
    EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/street");
}

TEST(Skip, BrokenCommandsNeverLeaveTheEngineHeld) {
    SkipFixture s("SkipBroken");
    LogCapture log;
    s.SkipToEnd();
    EXPECT_FALSE(s.dm->b_ClickedSkip);
    EXPECT_FALSE(s.dm->b_optionMode);
    EXPECT_TRUE(log.Contains("없는배경스프라이트를 찾을 수 없습니다."));
    EXPECT_TRUE(log.Contains("명령어의 인자가 부족합니다: 캐릭터출력(루리/x)"));
    EXPECT_TRUE(log.Contains("명령어에 괄호가 없습니다: 엑스트라출력"));
    EXPECT_EQ(s.sm->characters->ChildCount(), 0);
    EXPECT_TRUE(s.dm->CinematicMode());  // the last readable value, darkened again
    EXPECT_NEAR(s.bg->color.a, 0.4f, 1e-4f);
    EXPECT_EQ(StageFixture::Alpha(s.dm->dialogueBox), 0.0f);
    EXPECT_LT(s.WaitForPlayer(), 120);
    EXPECT_EQ(s.dm->cinematicText->Text(), "끝.");
    s.Tap();
    EXPECT_TRUE(log.Contains("대화 끝"));
}

TEST(Skip, OutOfAPhoneChatPutsThePhoneAwayAndBrightensTheStage) {
    SkipFixture s("SkipPhone");
    auto& phone = game::DialogueCellphoneController::GetInstace();
    ASSERT_TRUE(phone.OpenCellphone());
    ASSERT_EQ(phone.dialogueCellphoneScreen->ChildCount(), 1);
    s.SkipToEnd();
    s.WaitForPlayer();
    EXPECT_FALSE(phone.OpenCellphone());
    EXPECT_EQ(phone.dialogueCellphone->localPosition.y, -1080.0f);
    EXPECT_EQ(phone.dialogueCellphoneScreen->ChildCount(), 0);
    EXPECT_EQ(phone.cellphoneCharName->Text(), "");
    for (SceneObject* o : {s.dm->dialogueBox, s.sm->characters, s.sm->extras}) EXPECT_EQ(StageFixture::Alpha(o), 1.0f);
    EXPECT_EQ(s.bg->color.a, 1.0f);
    EXPECT_EQ(s.dm->dialogueText->Text(), "끝.");
}

TEST(Skip, WithoutBackgroundCommandsKeepsTheBackgroundItFound) {
    for (bool removedBefore : {false, true}) {
        SkipFixture s("SkipNoBackground");
        s.RunToEnd(s.Start(s.sm->C_DrawBackground("room", 0)));
        if (removedBefore) s.RunToEnd(s.Start(s.sm->C_RemoveBackground(0, 0)));
        s.dm->b_readyToClick = true;
        s.SkipToEnd();
        EXPECT_EQ(NameOf(s.bg->sprite), "1_Background/room");
        // A background an earlier scenario removed does not come back.
        EXPECT_EQ(s.bg->color.a, removedBefore ? 0.0f : 1.0f) << removedBefore;
    }
}

// Landing on a command line (a choice list, the day's end) shows no name over the emptied box.
TEST(Skip, ToACommandLineLeavesNoSpeakerOverTheEmptiedBox) {
    SkipFixture s("SkipToCommand");
    ASSERT_EQ(s.dm->nameText->Text(), "김지유");
    s.SkipToEnd();
    s.t.Step(10);
    EXPECT_EQ(s.dm->dialogueText->Text(), "");
    EXPECT_EQ(s.dm->nameText->Text(), "");
}
