// Each keyword reaches its operation with the arguments the table gives, waits as the
// table says, and a broken command is logged and ends without holding the engine.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Widgets.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameRegistry.h"
#include "game/calendar/DateController.h"
#include "game/scenario/DialogueManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/SpriteManager.h"
#include "game/state/SettingController.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

// Loads the Commands scene and keeps pointers into it, so that a test can run one command and look
// at what it changed. The objects belong to the scene, which t keeps alive.
struct CommandStage {
    test::TestApp t{std::string(BOMNAL_TEST_FIXTURES) + "/commands"};
    game::DialogueManager* dm = nullptr;
    game::SpriteManager* sm = nullptr;
    game::SettingController* settings = nullptr;
    Image* bg = nullptr;

    CommandStage() {
        // Registration has to come before the load, because a layout naming an unknown behaviour
        // class is refused.
        game::RegisterGameBehaviours();
        EXPECT_TRUE(t.Load("Commands"));
        dm = game::DialogueManager::Find(&t.scene());
        sm = &game::SpriteManager::GetInstance();
        settings = t.scene().FindComponent<game::SettingController>();
        bg = sm->backgroundImage;
    }
    // Runs one command to its end; the seconds it took.
    double Run(const std::string& command) {
        // Time is read from the app's own clock, which moves by one frame per Step, so the result
        // does not depend on the speed of the machine. The cap of 1000 frames is about 16.7
        // seconds. Besides ending, a command must clear b_commanding, or the dialogue would still
        // count as busy.
        double start = t.Time();
        auto h = dm->Object().StartRoutine(dm->C_Command(command));
        for (int i = 0; i < 1000 && !h.Finished(); ++i) t.Step();
        EXPECT_TRUE(h.Finished()) << command;
        EXPECT_FALSE(dm->b_commanding) << command;
        return t.Time() - start;
    }
};

// Length of one Step; the tolerances in these tests are given as multiples of it.
constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST(Commands, BackgroundEntriesChooseByTheirArgumentCount) {
    struct Case {
        const char* before;
        const char* command;
        double seconds;  // the target routine's length; the command adds its tail frames
        const char* sprite;
        float alpha;
    };
    // A count of arguments that no form of the command takes changes nothing and costs no time, as
    // with three for 배경출력. For 배경제거 the two numbers add up: 1 and 0.5 take 1.5 seconds. Removing
    // fades alpha to 0 but leaves the sprite set, and darkening stops at alpha 0.4. The space
    // before the parenthesis in "배경어둡게 ()" makes it another, unknown keyword.
    for (Case c : {Case{"", "배경출력(bg)", 1.0, "1_Background/bg", 1}, Case{"", "배경출력(bg/2.5)", 2.5, "1_Background/bg", 1},
                   Case{"", "배경출력(bg/1/2)", 0, "", 1}, Case{"배경출력(bg/0)", "배경제거()", 0.75, "1_Background/bg", 0},
                   Case{"배경출력(bg/0)", "배경제거(1.2)", 1.2, "1_Background/bg", 0},
                   Case{"배경출력(bg/0)", "배경제거(1/0.5)", 1.5, "1_Background/bg", 0},
                   Case{"배경출력(bg/0)", "배경제거(1/0.5/2)", 0, "1_Background/bg", 1},
                   Case{"배경출력(bg/0)", "배경어둡게()", 0.35, "1_Background/bg", 0.4f},
                   Case{"배경출력(bg/0)", "배경어둡게 ()", 0, "1_Background/bg", 1},
                   Case{"배경어둡게()", "배경원상태()", 0.35, "", 1},
                   Case{"배경출력(bg/0)", "트렌지션(bg2/4/2)", 1.4, "1_Background/bg2", 1}}) {
        CommandStage s;
        // An empty string means the case starts from the stage as loaded, without a preparing
        // command.
        if (*c.before) s.Run(c.before);
        double took = s.Run(c.command);
        // With two tail frames expected and a tolerance of two, a 1.0 second command may take from
        // 1.0 to about 1.067 seconds.
        EXPECT_NEAR(took, c.seconds + 2 * kFrame, 2 * kFrame) << c.command;
        EXPECT_EQ(NameOf(s.bg->sprite), c.sprite) << c.command;
        EXPECT_FLOAT_EQ(s.bg->color.a, c.alpha) << c.command;
    }
}

TEST(Commands, BrokenCommandsAreLoggedAndEndAtOnce) {
    struct Case {
        const char* command;
        const char* message;  // empty: nothing may be logged
    };
    // The parenthesis is checked before the keyword: 아무말 is no keyword, yet it gets the message
    // about parentheses, while the unknown 없는명령(1) ends without a word. Too few arguments and a
    // wrong count are separate messages, as the two kinds of 캐릭터출력 line show.
    for (Case c : {Case{"트렌지션(bg/2/5)", "5을 잘못 입력했습니다"},
                   Case{"배경어둡게", "명령어에 괄호가 없습니다: 배경어둡게"},
                   Case{"아무말", "명령어에 괄호가 없습니다: 아무말"},
                   Case{"트렌지션(bg/2)", "명령어의 인자가 부족합니다: 트렌지션(bg/2)"},
                   Case{"캐릭터출력(지유/0)", "명령어의 인자가 부족합니다: 캐릭터출력(지유/0)"},
                   Case{"캐릭터이동(지유)", "명령어의 인자가 부족합니다: 캐릭터이동(지유)"},
                   Case{"좌우흔들림출력(1/2)", "명령어의 인자가 부족합니다: 좌우흔들림출력(1/2)"},
                   Case{"캐릭터출력(지유/0/1/2)", "캐릭터출력 명령어에 제대로 입력되지 않았습니다."},
                   Case{"선택지출력(choice)", "ChoiceController 오브젝트를 찾을 수 없습니다"},
                   Case{"없는명령(1)", ""}, Case{"배경어둡게 ()", ""}}) {
        CommandStage s;
        LogCapture log;
        double took = s.Run(c.command);
        // The small extra absorbs rounding in the added-up frame times.
        EXPECT_LE(took, 2 * kFrame + 1e-6) << c.command;
        if (*c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.command;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.command;
        }
        // A refused character command must not leave a half-made object on the stage.
        EXPECT_EQ(s.sm->characters->ChildCount(), 0) << c.command;
    }
}

TEST(Commands, CharacterEntriesDrawMoveAndRemove) {
    CommandStage s;
    // These three commands store a value for later ones and hold the script for a tenth of a
    // second. The drawing below uses them: 지유 appears at x -300 and takes the 0.5 seconds set
    // here.
    EXPECT_NEAR(s.Run("위치(-300)"), 0.1, 2 * kFrame);
    EXPECT_NEAR(s.Run("출력시간(0.5)"), 0.1, 2 * kFrame);
    EXPECT_NEAR(s.Run("거리(0)"), 0.1, 2 * kFrame);
    EXPECT_EQ(s.sm->posX, -300.0f);
    EXPECT_EQ(s.sm->drawingTime, 0.5f);
    EXPECT_EQ(s.sm->distance, 0);

    EXPECT_NEAR(s.Run("캐릭터출력(지유/0/3)"), 0.5, 3 * kFrame);
    SceneObject* jy = s.t.scene().Find("지유");
    ASSERT_TRUE(jy);
    EXPECT_EQ(jy->localPosition.x, -300.0f);
    s.Run("캐릭터이동(지유/-200)");  // 100 units at 200 per second
    EXPECT_EQ(jy->localPosition.x, -200.0f);
    // The third argument replaces the speed of 200, so 200 units at 1000 per second take about 0.2
    // seconds.
    s.Run("캐릭터이동(지유/0/1000)");
    EXPECT_EQ(jy->localPosition.x, 0.0f);
    EXPECT_NEAR(s.Run("캐릭터제거(지유/0.4)"), 0.4, 3 * kFrame);
    // One more frame passes before the lookup, so that a removal carried out at the end of the
    // fade has taken effect.
    s.t.Step();
    EXPECT_FALSE(s.t.scene().Find("지유"));
}

TEST(Commands, SoundEntriesDoNotWait) {
    struct Case {
        const char* command;
        bool loop;
    };
    // A missing second argument or 0 plays the sound once and 1 loops it. A trailing slash gives
    // an empty second argument, which loops too, so empty is not the same as 0 here.
    for (Case c : {Case{"효과음출력(se)", false}, Case{"효과음출력(se/0)", false}, Case{"효과음출력(se/1)", true},
                   Case{"효과음출력(se/)", true}}) {
        CommandStage s;
        EXPECT_LE(s.Run(c.command), kFrame + 1e-6) << c.command;
        EXPECT_TRUE(s.settings->effectSpeaker->IsPlaying()) << c.command;
        EXPECT_EQ(s.settings->effectSpeaker->loop, c.loop) << c.command;
    }
    CommandStage s;
    EXPECT_LE(s.Run("배경음출력(a)"), kFrame + 1e-6);
    EXPECT_EQ(NameOf(s.settings->bgmSpeaker->clip), "2_Bgm/a");
    // 70 frames are about 1.17 seconds. The command returned within a frame, so the volume settles
    // beside the script and not inside it.
    s.t.Step(70);
    EXPECT_EQ(s.settings->bgmSpeaker->Volume(), 0.5f);
    EXPECT_LE(s.Run("배경음제거()"), kFrame + 1e-6);
    // The command has ended while the stop is still in progress, which is what the flag shows.
    EXPECT_TRUE(game::SoundManager::GetInstance().b_stopping);
    s.Run("지유대사(jy_001)");
    EXPECT_TRUE(s.settings->jiyooSpeaker->IsPlaying());
    s.Run("효과음제거()");
    EXPECT_FALSE(s.settings->effectSpeaker->IsPlaying());
}

TEST(Commands, ModeEntriesTakeOnlyZeroOrOne) {
    CommandStage s;
    s.Run("대사연결모드(1)");
    EXPECT_TRUE(s.dm->ConnectMode());
    // The mode is on when 2 arrives, so this shows that a bad value keeps the present state
    // instead of switching it off.
    s.Run("대사연결모드(2)");
    EXPECT_TRUE(s.dm->ConnectMode());
    s.Run("대사연결모드(0)");
    EXPECT_FALSE(s.dm->ConnectMode());

    s.Run("배경출력(bg/0)");
    // Text is put in first so that the check for an empty label after the switch can fail.
    s.dm->dialogueText->SetText("대사");
    auto* box = s.dm->dialogueBox->GetComponent<Group>();
    EXPECT_NEAR(s.Run("시네마틱모드(1)"), 0.35, 3 * kFrame);
    EXPECT_TRUE(s.dm->CinematicMode());
    EXPECT_EQ(s.dm->dialogueText->Text(), "");
    EXPECT_EQ(box->alpha, 0.0f);
    EXPECT_FLOAT_EQ(s.bg->color.a, 0.4f);
    s.Run("시네마틱모드(2)");
    EXPECT_TRUE(s.dm->CinematicMode());
    s.dm->cinematicText->SetText("영화");
    // Leaving the mode undoes what entering did: the box is visible again, the background is back
    // to full alpha and the cinematic text is cleared.
    s.Run("시네마틱모드(0)");
    EXPECT_FALSE(s.dm->CinematicMode());
    EXPECT_EQ(s.dm->cinematicText->Text(), "");
    EXPECT_EQ(box->alpha, 1.0f);
    EXPECT_EQ(s.bg->color.a, 1.0f);
}

TEST(Commands, AJumpEndsWithoutTheTailFrame) {
    CommandStage s;
    auto h = s.dm->Object().StartRoutine(s.dm->C_Command("시나리오(Voice)"));
    // No Step has run yet. Starting a routine runs it up to its first wait, and a jump has none,
    // so it is over when StartRoutine returns.
    EXPECT_TRUE(h.Finished());
    EXPECT_FALSE(s.dm->b_commanding);
    EXPECT_EQ(s.dm->nowScenario, "Voice");
}

TEST(Commands, ACommandOnlySettingLineAdvancesByItselfAfterATenthOfASecond) {
    CommandStage s;
    s.dm->GetDialogue("Distance");
    double start = s.t.Time();
    // Gives up after 120 frames, or 2 seconds; the check on the name below then reports the
    // failure.
    for (int i = 0; i < 120 && s.dm->nameText->Text() != "김지유"; ++i) s.t.Step();
    EXPECT_EQ(s.dm->nameText->Text(), "김지유");
    EXPECT_NEAR(s.t.Time() - start, 0.1, 3 * kFrame);
}

TEST(Commands, AutoModeWaitsForTheVoiceClipAndTouchModeCutsItAtTheNextLine) {
    for (bool touch : {false, true}) {
        CommandStage s;
        s.settings->b_ClickMode = touch;
        s.dm->GetDialogue("Voice");
        AudioChannel& voice = *s.settings->jiyooSpeaker;
        EXPECT_TRUE(voice.IsPlaying());
        // -1 means the event has not been seen yet, so each time is recorded once, on the first
        // frame that shows it.
        double start = s.t.Time(), voiceEnd = -1, next = -1;
        for (int i = 0; i < 240 && next < 0; ++i) {
            // The tap is queued after ten frames, about 0.17 seconds in, while the half-second
            // clip still plays. The limit of 0.4 seconds below therefore cannot be met by a clip
            // that runs to its end.
            if (touch && i == 10) {
                s.t.platform().QueueTap({960, 540});
            }
            s.t.Step();
            if (voiceEnd < 0 && !voice.IsPlaying()) voiceEnd = s.t.Time() - start;
            if (s.dm->dialogueText->Text().find("다음") != std::string::npos) next = s.t.Time() - start;
        }
        ASSERT_GT(next, 0) << touch;
        if (touch) {
            EXPECT_LT(next, 0.4);  // the tap came first and the voice was cut
            EXPECT_LT(voiceEnd, 0.4);
        } else {
            EXPECT_NEAR(voiceEnd, 0.5, 2 * kFrame);  // the clip's own length
            EXPECT_NEAR(next, 1.0, 4 * kFrame);      // then half a second more
        }
    }
}

TEST(Commands, DemoEndRemovesTheBackgroundPausesAndResetsProgress) {
    CommandStage s;
    s.Run("배경출력(bg/0)");
    // The key is set first so that its absence at the end proves the reset ran.
    PreferenceStore::SetString("NowScene", "Voice");
    double took = s.Run("데모엔드()");
    EXPECT_NEAR(took, 2 + 1.5, 3 * kFrame);
    EXPECT_EQ(s.bg->color.a, 0.0f);
    s.t.Step(3);  // the reset runs on beside the scenario
    EXPECT_FALSE(PreferenceStore::HasKey("NowScene"));
}

TEST(Commands, DateEntriesShowTheDayOrQuestionMarks) {
    CommandStage s;
    auto& date = game::DateController::GetInstance();
    // The question marks come first, so the date shown afterwards must have been written by the
    // second command.
    EXPECT_LE(s.Run("날짜물음표()"), kFrame + 1e-6);
    EXPECT_EQ(date.dateText->Text(), "?월 ??일");
    EXPECT_EQ(date.yoilText->Text(), "?요일");
    s.Run("날짜출력()");
    EXPECT_EQ(date.dateText->Text(), "3월 2일");
    EXPECT_EQ(date.yoilText->Text(), "화요일");
}
