// The script commands of extras, SD images, the phone, shakes and emoticons: each waits
// as long as its operation runs (the emoticon not at all), and a short one never holds.
#include "engine/base/Log.h"
#include "game/stage/DialogueCellphoneController.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using test::StageFixture;

namespace {
struct CommandFixture : StageFixture {
    double Run(const std::string& command) {
        double start = t.Time();
        auto h = Start(dm->C_Command(command));
        RunToEnd(h);
        EXPECT_TRUE(h.Finished()) << command;
        EXPECT_FALSE(dm->b_commanding) << command;
        return t.Time() - start;
    }
};
constexpr double kFrame = 1.0 / 60;
}  // namespace

TEST(StageCommands, EachWaitsForItsOperation) {
    struct Case {
        const char* command;
        double seconds;  // the operation's length; the command adds its tail frame
        const char* shown;  // an object that is active afterwards, if any
    };
    for (Case c : {Case{"SD출력(sd_a)", 0.5 + 0.5, "SD"}, {"엑스트라출력(반장)", 0.75 + kFrame, "반장"},
                   {"좌우흔들림출력(1.75/0.5/0.075)", 0.5, nullptr}, {"상하흔들림출력(1/0.3/0.1)", 0.3, nullptr},
                   {"이모티콘출력(지유/하트)", 0, "Emoticon"}, {"핸드폰출력(김지유)", 0.35 + 0.5 + kFrame, nullptr},
                   {"메시지(지유/안녕_반가워)", kFrame + 0.5, "OtherMessage"}}) {
        CommandFixture s;
        s.sm->SkipCharacterOuput({"지유", 0, 0, 1, 0});
        s.t.Step();
        double took = s.Run(c.command);
        EXPECT_NEAR(took, c.seconds + kFrame, 2 * kFrame) << c.command;
        if (c.shown) {
            EXPECT_TRUE(s.Find(c.shown)) << c.command;
        }
    }
    // Closing after two messages: the slide, the brightening, a frame per box, the pause.
    CommandFixture s;
    s.Run("핸드폰출력(김지유)");
    s.Run("메시지(지유/안녕)");
    s.Run("메시지(최범/응)");
    EXPECT_NEAR(s.Run("핸드폰제거(김지유)"), 0.5 + 0.35 + 2 * kFrame + 0.2 + kFrame, 3 * kFrame);
    EXPECT_FALSE(game::DialogueCellphoneController::GetInstace().OpenCellphone());
    EXPECT_NEAR(s.Run("SD제거()"), 0.5 + 0.5 + kFrame, 2 * kFrame);
}

TEST(StageCommands, TooFewArgumentsAreLoggedAndEndAtOnce) {
    for (const char* command : {"좌우흔들림출력(1/2)", "상하흔들림출력(1)", "이모티콘출력(지유)", "메시지(지유)"}) {
        CommandFixture s;
        LogCapture log;
        EXPECT_LE(s.Run(command), 2 * kFrame) << command;
        EXPECT_TRUE(log.Contains(std::string("명령어의 인자가 부족합니다: ") + command)) << command;
    }
}
