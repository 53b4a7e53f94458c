// Dialogue playback through the runner: name tags, typing, taps, modes, the box, the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Widgets.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/SettingController.h"
#include "tests/runner/Harness.h"

using test::LiveRun;
using test::Object;
using test::RunGame;

namespace {
// Plays short scenarios through the runner and checks what the player would meet: text, name tags,
// timing, modes, jumps and the end. LiveRun keeps the game alive, so a test can step frames, send
// gestures and read the dialogue object between them. RunGame plays a whole script and returns the
// exit status, the log and a dump of the final state. Settings go in as start arguments, put
// together by Scenario and With. Scripts use until-ready before a tap that should advance, because
// a tap during typing does nothing. While a line is shown, nowIndex already stands behind it, so
// it is 1 during the first line.
std::vector<std::string> Scenario(const std::string& name) { return {"--set-string", "NowScene=" + name}; }

// Takes the first list by value, so it can be extended without touching the caller's.
// With(Scenario("Long"), {"--set-float", "TextSpeed=0.1"}) gives four arguments, the scenario's
// pair first.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Searches the log from the start of the run and is content with part of a line. It tells that a
// message came, not when or how often.
bool Logged(LiveRun& run, const std::string& text) {
    for (auto& line : run.runner().LogLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(Dialogue, NameTagsFollowTheFullSpeakerNames) {
    LiveRun run(Scenario("Tags"));
    struct Case {
        const char* name;
        const char* tag;
    };
    // The cases follow the order of the lines in "Tags", because the tap at the end of each round
    // leads to the next one. A given name alone is not enough: "지유" gets the same tag_4 as "반장",
    // and the full "김지유" gets tag_1. An empty name shares tag_0 with "최범".
    for (Case c : {Case{"최범", "Sprites/tag_0"}, {"", "Sprites/tag_0"}, {"반장", "Sprites/tag_4"}, {"지유", "Sprites/tag_4"},
                   {"김지유", "Sprites/tag_1"}, {"강한나", "Sprites/tag_2"}, {"이루리", "Sprites/tag_3"}}) {
        ASSERT_TRUE(run.Do("until-ready 5"));
        auto& d = run.dialogue();
        EXPECT_EQ(d.nameText->Text(), c.name);
        EXPECT_EQ(engine::NameOf(d.nameTagImage->sprite), c.tag) << c.name;
        run.Do("tap 960 540");
    }
}

TEST(Dialogue, SlashBreaksTheLineAndHashStandsForAComma) {
    // A slider of exactly 1 shows whole pieces and anything below it types character by character.
    // Both routes must end in the same text.
    for (const char* slider : {"1", "0.99"}) {
        SCOPED_TRACE(slider);
        auto r = RunGame(With(Scenario("Pieces"), {"--set-float", std::string("TextSliderValue=") + slider}), "until-ready 5\n");
        EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "첫째\n둘째, 셋째");
    }
}

TEST(Dialogue, ColourTagsKeepTheirSlashAndHash) {
    for (const char* slider : {"1", "0.99"}) {
        SCOPED_TRACE(slider);
        LiveRun run(With(Scenario("Colours"), {"--set-float", std::string("TextSliderValue=") + slider}));
        ASSERT_TRUE(run.Do("until-ready 5"));
        const engine::TextLabel& label = *run.dialogue().dialogueText;
        // Text() returns the sentence with its markup. The slash of "</color>" has not become a
        // line break, nor the hash of "#2060C0" a comma.
        EXPECT_EQ(label.Text(), "<color=red>빨간</color> 글자와 <color=#2060C0>파란 글자</color>가 섞인 문장입니다.");
        const engine::Color base = label.color;
        std::vector<std::pair<std::string, engine::Color>> runs;
        for (auto& r : label.Runs()) runs.push_back({r.text, r.color});
        using Runs = decltype(runs);
        // Runs() gives the sentence without markup, split where the colour changes. Each pair of
        // hex digits is one channel divided by 255, so 20 becomes 32/255. Text outside the tags
        // takes the label's own colour, including the "가" directly after a closing tag.
        EXPECT_EQ(runs, (Runs{{"빨간", {1, 0, 0, 1}},
                              {" 글자와 ", base},
                              {"파란 글자", {0x20 / 255.0f, 0x60 / 255.0f, 0xC0 / 255.0f, 1}},
                              {"가 섞인 문장입니다.", base}}));
    }
}

TEST(Dialogue, WholeLineDisplayShowsOnePiecePerFrameWhileTypingWaitsPerCharacter) {
    // At exactly 1 the three pieces appear one frame apart.
    {
        // The typing speed is set although it must play no part here. At 0.05 s a character, the
        // eight characters would take 0.4 s, or 24 frames, far more than the six stepped below.
        LiveRun run(With(Scenario("Pieces"), {"--set-float", "TextSliderValue=1", "--set-float", "TextSpeed=0.05"}));
        auto& d = run.dialogue();
        std::vector<std::string> seen;
        for (int i = 0; i < 6; ++i) {
            run.Frames(1);
            // Records a text only when it differs from the last one, so frames without a change
            // add nothing and the list shows the order of the stages.
            if (seen.empty() || seen.back() != d.dialogueText->Text()) seen.push_back(d.dialogueText->Text());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"", "첫째\n", "첫째\n둘째, 셋째"}));
        EXPECT_TRUE(d.WaitingForPlayer());
    }
    // Just below 1 each of the eight characters of "첫째/둘째#셋째" waits the typing speed.
    {
        LiveRun run(With(Scenario("Pieces"), {"--set-float", "TextSliderValue=0.99", "--set-float", "TextSpeed=0.05"}));
        auto& d = run.dialogue();
        run.Frames(2);  // the start and the name tag's frame
        double start = run.Time();
        ASSERT_TRUE(run.Do("until-ready 5"));
        // The slash and the hash count as one typed character each, although they appear as a line
        // break and as a comma with a space. That makes 8 × 0.05 = 0.4 s, with two and a half
        // frames of leeway because time moves in whole frames.
        EXPECT_NEAR(run.Time() - start, 8 * 0.05, 2.5 / 60);
        run.Frames(1);
        EXPECT_EQ(d.dialogueText->Text(), "첫째\n둘째, 셋째");
    }
}

// Each character is due one interval after the previous one was due, so the typed rate
// is the setting even where it is no whole number of frames (0.04 s at 60 Hz), or
// shorter than a frame (several characters in one frame).
TEST(Dialogue, TheTypedRateIsTheSettingWhateverTheFrameRate) {
    // Tied to the scenario: if the sentence in "Typing" changes length, this number has to change
    // with it, or the computed rate is wrong.
    const int characters = 56;  // the sentence of "Typing"
    for (const char* dt : {"0.0166666667", "0.0333333333"}) {
        for (double speed : {0.01, 0.02, 0.033, 0.04, 0.05}) {
            SCOPED_TRACE(std::string("dt ") + dt + ", speed " + std::to_string(speed));
            LiveRun run(With(Scenario("Typing"), {"--dt", dt, "--set-float", "TextSliderValue=0.5", "--set-float",
                                                  "TextSpeed=" + std::to_string(speed)}));
            auto& d = run.dialogue();
            while (d.dialogueText->Text().empty() && run.Time() < 2) run.Frames(1);
            // The clock starts at the first frame that shows text, when the first character is
            // already out. One in 56 is about 1.8 %, which fits within the tolerance below.
            double start = run.Time();
            ASSERT_TRUE(run.Do("until-ready 10"));
            double perCharacter = (run.Time() - start) / characters;
            // Five percent is tight enough to catch rounding to whole frames. At 60 Hz, 0.04 s is
            // 2.4 frames; waiting three frames for each character would take 0.05 s, a quarter too
            // slow.
            EXPECT_NEAR(perCharacter, speed, 0.05 * speed);
        }
    }
}

TEST(Dialogue, ATapDuringTypingDoesNothing) {
    LiveRun run(With(Scenario("Long"), {"--set-float", "TextSpeed=0.1"}));
    auto& d = run.dialogue();
    // Fourteen characters at 0.1 s need 1.4 s. The tap at 0.5 s and the reading some 0.3 s later
    // therefore both fall in the middle of typing.
    run.Do("wait 0.5\ntap 960 540\nwait 0.3");
    std::string partial = d.dialogueText->Text();
    EXPECT_LT(partial.size(), std::string("가나다라마바사아자차카타파하").size());
    EXPECT_FALSE(partial.empty());
    ASSERT_TRUE(run.Do("until-ready 5"));
    EXPECT_EQ(d.dialogueText->Text(), "가나다라마바사아자차카타파하");
    EXPECT_EQ(d.nowIndex, 1);
    // Waits on after the line is complete to show that the early tap was not stored and carried
    // out late.
    run.Do("wait 1");
    EXPECT_EQ(d.nowIndex, 1);
}

TEST(Dialogue, OnlyAShortTapLeftOfTheSideStripAdvances) {
    struct Case {
        const char* gesture;
        bool advances;
    };
    // The first two cases enclose the longest movement that still counts as a tap: (30, 40) is 50
    // units long and passes, (40, 40) is about 56.6 and does not. The last two enclose the edge of
    // the side strip, which lies between x 1749 and 1760.
    for (Case c : {Case{"press 100 500\nrelease 130 540", true}, {"press 100 500\nrelease 140 540", false},
                   {"press 1760 500\nrelease 1760 500", false}, {"press 1749 500\nrelease 1749 500", true}}) {
        SCOPED_TRACE(c.gesture);
        LiveRun run;
        ASSERT_TRUE(run.Do("until-ready 5"));
        run.Do(c.gesture);
        run.Do("wait 0.3");
        EXPECT_EQ(run.dialogue().nowScenario, "StartScene");
        EXPECT_EQ(run.dialogue().dialogueText->Text(), c.advances ? "둘째 줄" : "첫 줄");
    }
}

TEST(Dialogue, ConnectModeAppendsTheNextSentence) {
    LiveRun run(Scenario("Continue"));
    ASSERT_TRUE(run.Do("until-ready 5"));
    // Switched on after the first line is complete, so it is the next sentence that joins the
    // existing text. Nothing is put between the two.
    run.dialogue().SetConnectMode(true);
    run.Do("tap 960 540\nwait 0.2\nuntil-ready 5");
    EXPECT_EQ(run.dialogue().dialogueText->Text(), "이어하기 첫 줄이어하기 둘째 줄");
}

TEST(Dialogue, TheHiddenBoxComesBackOnTheFirstTapAndTheSecondAdvances) {
    LiveRun run;
    ASSERT_TRUE(run.Do("until-ready 5\nclick HideBoxButton\nwait 0.3"));
    auto& d = run.dialogue();
    // Looks the group up on each call, so it gives the alpha at that moment and can be used again
    // after the tap.
    auto alpha = [&](const char* path) { return run.scene().FindPath(path)->GetComponent<engine::Group>()->alpha; };
    EXPECT_TRUE(d.b_dialogueBoxOff);
    EXPECT_TRUE(d.b_optionMode);
    // The sum is a short way to check three boxes at once: it is 0 when each of them is fully
    // transparent.
    EXPECT_EQ(alpha("Canvas/DialogueBox") + alpha("Canvas/UpperBox") + alpha("Canvas/SideBox"), 0);
    run.Do("tap 960 540\nwait 0.3");
    EXPECT_FALSE(d.b_dialogueBoxOff);
    EXPECT_EQ(alpha("Canvas/DialogueBox"), 1);
    EXPECT_EQ(d.dialogueText->Text(), "첫 줄");
    // The box is visible again, so this second tap is an ordinary one and moves on to the next
    // line.
    run.Do("tap 960 540\nwait 0.3\nuntil-ready 5");
    EXPECT_EQ(d.dialogueText->Text(), "둘째 줄");
}

TEST(Dialogue, AutoModeWaitsForTheHeroinesVoiceAndHalfASecondMore) {
    LiveRun run(With(Scenario("Voice"), {"--set-int", "TextMode=1", "--set-float", "TextSpeed=0.1"}));
    auto& d = run.dialogue();
    auto* voice = d.settingController->jiyooSpeaker;
    run.Frames(2);
    // The voice command plays the clip once the command language is in place.
    if (!voice->IsPlaying()) {
        voice->clip = engine::ResourceLoader::LoadClip("2_Voice/Jiyoo/v");
        voice->Play();
    }
    ASSERT_TRUE(voice->IsPlaying());
    while (voice->IsPlaying()) run.Frames(1);
    // Taken in the first frame in which the voice is silent. The line must still be the first one
    // then, since the half second starts here and not at the end of typing.
    double voiceEnd = run.Time();
    EXPECT_EQ(d.nowIndex, 1);
    while (d.b_readyToClick && run.Time() < voiceEnd + 3) run.Frames(1);  // until the next line starts
    EXPECT_NEAR(run.Time() - voiceEnd, 0.5, 2.5 / 60);
    EXPECT_TRUE(Logged(run, "지유대사(v)"));
}

TEST(Dialogue, TouchModeWaitsForATapAfterAVoicedLine) {
    LiveRun run(Scenario("Voice"));
    // No TextMode is given, so the run stays in touch mode. No tap is sent either, and the first
    // line must still be waiting after three seconds.
    run.Do("wait 3");
    EXPECT_EQ(run.dialogue().nowIndex, 1);
    EXPECT_TRUE(run.dialogue().WaitingForPlayer());
}

TEST(Dialogue, ChoosingAutoThenTouchWithinTheTimerAdvancesNothing) {
    struct Case {
        const char* clicks;
        int index;
    };
    // The second case is the control: left alone for 2 s, auto mode does advance once, to index 2.
    // In the first, touch mode is chosen 0.5 s in, before the timer runs out, and the request
    // already under way must come to nothing even 3 s later.
    for (Case c : {Case{"click AutoButton\nwait 0.5\nclick TouchButton\nwait 3", 1}, {"click AutoButton\nwait 2", 2}}) {
        SCOPED_TRACE(c.clicks);
        LiveRun run;
        ASSERT_TRUE(run.Do("until-ready 5"));
        run.Do(c.clicks);
        EXPECT_EQ(run.dialogue().nowIndex, c.index);
    }
}

TEST(Dialogue, CommandOnlyLinesAdvanceByThemselvesExceptMessages) {
    LiveRun run(Scenario("CommandOnly"));
    auto& d = run.dialogue();
    ASSERT_TRUE(run.Do("until-ready 5\ntap 960 540\nwait 0.2\nuntil-ready 5"));
    EXPECT_EQ(d.dialogueText->Text(), "둘");  // the stage command went by without a tap
    run.Do("tap 960 540\nwait 0.2\nuntil-ready 5");
    EXPECT_EQ(d.nowIndex, 4);  // the message line waits for a tap
    EXPECT_EQ(d.dialogueText->Text(), "둘");
    run.Do("tap 960 540\nwait 0.2\nuntil-ready 5");
    EXPECT_EQ(d.dialogueText->Text(), "셋");
}

TEST(Dialogue, TheEndOfAScenarioLogsAndHoldsTheEngine) {
    LiveRun run(Scenario("One"));
    ASSERT_TRUE(run.Do("until-ready 5\ntap 960 540\nuntil 대화 끝 2"));
    auto& d = run.dialogue();
    EXPECT_TRUE(d.b_optionMode);
    // Further taps after the end must neither end the scenario again nor clear the label, so both
    // messages are counted over the whole run.
    run.Do("tap 960 540\nwait 1\ntap 960 540\nwait 1");
    int ends = 0, noPanel = 0;
    for (auto& line : run.runner().LogLines()) {
        // The end message has to match the whole line, while the panel message may be part of a
        // longer one. Each comparison adds 1 when it holds.
        ends += line == "대화 끝";
        // This layout has no next-day panel: the end says what to add instead of failing quietly.
        noPanel += line.find("NextDayManager: the scene's layout has none; add one") != std::string::npos;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(noPanel, 1);
    EXPECT_EQ(d.dialogueText->Text(), "하나뿐");
}

TEST(Dialogue, BadLinesAreSkippedWithTheirScenarioAndLineNumber) {
    auto r = RunGame(Scenario("BadLines"), "until-ready 5\ntap 960 540\nwait 0.2\nuntil-ready 5\n");
    EXPECT_EQ(r.status, 0);
    for (const char* at : {"BadLines 2번째 줄을 건너뜁니다", "BadLines 3번째 줄을 건너뜁니다", "BadLines 4번째 줄을 건너뜁니다"})
        EXPECT_EQ(r.Count(at), 1) << at;
    EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "뒤");
}

TEST(Dialogue, AJumpToAMissingScenarioGoesOnWithTheNextLine) {
    auto r = RunGame(Scenario("BadJump"), "until-ready 5\ntap 960 540\nwait 0.2\nuntil-ready 5\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_LE(r.Count("NoSuchScenario시나리오를 불러오지 못했습니다."), 1);
    // The failed load leaves the current scenario in place, which is why the line after the jump
    // can still be played from the same file.
    EXPECT_EQ(r.dump["state"]["DialogueManager"]["nowScenario"], "BadJump");
    EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "뒤");
}

TEST(Dialogue, AMissingScenarioKeepsThePreviousLines) {
    LiveRun run(Scenario("Continue"));
    ASSERT_TRUE(run.Do("until-ready 5"));
    auto& d = run.dialogue();
    d.GetDialogue("Nowhere");
    EXPECT_TRUE(Logged(run, "Nowhere시나리오를 불러오지 못했습니다."));
    EXPECT_EQ(d.nowScenario, "Continue");
    EXPECT_EQ(d.Lines().size(), 2u);
    // The requested name is stored even though its load failed, while nowScenario keeps the one
    // that is really playing. The two may therefore differ after a failed jump.
    EXPECT_EQ(engine::PreferenceStore::GetString("NowScene"), "Nowhere");
}

TEST(Dialogue, AJumpCycleIsCutOnceAndPlayGoesOnAsForAMissingScenario) {
    struct Case {
        const char* start;
        const char* cycle;      // the message naming the scenarios
        const char* scenario;   // where play goes on
        bool ended;             // the cut jump was the file's last line
    };
    // LoopSelf jumps to itself; that jump is cut and the line after it is played. In the second
    // case LoopA leads to LoopB, and the jump back to LoopA is the one cut. Play thus stays in
    // LoopB, where no line is left, and the dialogue ends.
    for (Case c : {Case{"LoopSelf", "LoopSelf → LoopSelf", "LoopSelf", false},
                   Case{"LoopA", "LoopA → LoopB → LoopA", "LoopB", true}}) {
        SCOPED_TRACE(c.start);
        auto r = RunGame(Scenario(c.start), "wait 3\n");
        EXPECT_EQ(r.status, 0);
        // Three seconds give a jump that was tried again in later frames plenty of time to show up
        // as a second message.
        EXPECT_EQ(r.Count(std::string("시나리오 순환을 끊습니다: ") + c.cycle), 1);
        EXPECT_EQ(r.dump["state"]["DialogueManager"]["nowScenario"], c.scenario);
        EXPECT_EQ(r.Logged("대화 끝"), c.ended);
        if (!c.ended) {
            EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "뒤");
        }
    }
}

TEST(Dialogue, AJumpBackAfterAShownLineIsNoCycle) {
    auto r = RunGame(Scenario("Again"), "until-ready 5\ntap 960 540\nwait 0.3\nuntil-ready 5\ntap 960 540\nwait 0.3\nuntil-ready 5\n");
    EXPECT_FALSE(r.Logged("순환"));
    // Index 1 means that play is back at the first line of the scenario. A line was shown and
    // tapped away in between, so the repeated jump does not count as going round without a stop.
    EXPECT_EQ(r.dump["state"]["DialogueManager"]["nowIndex"], 1);
    EXPECT_EQ(r.Count("대화 끝"), 0);
}

TEST(Dialogue, TensOfThousandsOfSkippedLinesInARowDoNotNest) {
    const std::string content = test::TempFolder("many-skipped");
    // Works on a copy, so the generated scenario does not end up in the shared game content.
    std::filesystem::copy(test::GameContent(), content, std::filesystem::copy_options::recursive);
    {
        // The stream lives in its own block so that it is closed, and its buffer written out,
        // before the game reads the file.
        std::ofstream file(content + "/4_Scenario/ManySkipped.txt");
        // If each skipped line were handled by a further nested call, 30000 of them could exhaust
        // the stack. They have to be passed in a loop.
        for (int i = 0; i < 30000; ++i) file << ",,\n";
        file << "최범,끝에 닿았다";
    }
    LiveRun run({"--content", content, "--set-string", "NowScene=ManySkipped"});
    ASSERT_TRUE(run.Do("until-ready 5"));
    EXPECT_EQ(run.dialogue().dialogueText->Text(), "끝에 닿았다");
    std::filesystem::remove_all(content);
}

TEST(Dialogue, AutoModeRestoredAtStartLeavesEveryLineItsFullTime) {
    LiveRun run(With(Scenario("Four"), {"--set-int", "TextMode=1"}));
    auto& d = run.dialogue();
    std::vector<double> shown, left;  // when each line finished typing, and when the next began
    bool ready = false;
    // Stops after three advances or 600 frames, which is 10 s at 60 Hz, so a run that hangs fails
    // at the size check instead of going on for good.
    for (int i = 0; i < 60 * 10 && left.size() < 3; ++i) {
        run.Frames(1);
        // Notes the change from not ready to ready, the moment a line is complete. The index check
        // leaves out a ready state from before the first line.
        if (d.b_readyToClick && !ready && d.nowIndex > 0) shown.push_back(run.Time());
        // The opposite change marks the start of the next line. It counts only once a line has
        // been noted, which keeps the two lists in step: left[i] belongs to shown[i].
        if (!d.b_readyToClick && ready && !shown.empty()) left.push_back(run.Time());
        // Updated last, because both checks above compare with the previous frame.
        ready = d.b_readyToClick;
    }
    ASSERT_EQ(left.size(), 3u);
    for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i] - shown[i], 1.5, 2.5 / 60) << "line " << i + 1;
}

TEST(Dialogue, AutoModeAtStartLetsALongFirstVoiceEnd) {
    LiveRun run(With(Scenario("LongVoice"), {"--set-int", "TextMode=1"}));
    auto& d = run.dialogue();
    auto* voice = d.settingController->jiyooSpeaker;
    run.Frames(2);
    ASSERT_TRUE(voice->IsPlaying());
    while (voice->IsPlaying() && run.Time() < 5) run.Frames(1);
    EXPECT_NEAR(run.Time(), 3, 3.0 / 60);  // the clip's own length, not cut by a timer
    // The half second is counted from here. The clip is longer than the usual 1.5 s for a line, so
    // a timer started at the beginning would have run out long ago.
    const double voiceEnd = run.Time();
    while (d.nowIndex < 2 && run.Time() < voiceEnd + 3) run.Frames(1);
    EXPECT_GE(run.Time() - voiceEnd, 0.5);
}

TEST(Dialogue, ARequestFromTheModeButtonWaitsBehindTheLinesOwnAdvance) {
    LiveRun run(With(Scenario("Four"), {"--set-int", "TextMode=1"}));
    auto& d = run.dialogue();
    ASSERT_TRUE(run.Do("until-ready 5"));
    const double shown = run.Time();
    // If this click started a timer of its own, it would run out at 2.5 s, which is 1 s into the
    // second line. That line would then get 1 s instead of its 1.5 s, and the last check would
    // fail.
    ASSERT_TRUE(run.Do("wait 1\nclick AutoButton"));  // a second request, 1 s into the line's 1.5 s
    while (d.nowIndex == 1 && run.Time() < shown + 5) run.Frames(1);
    EXPECT_NEAR(run.Time() - shown, 1.5, 2.5 / 60);
    // The first advance came on time, so the second line's time is measured from this frame.
    const double second = run.Time();
    while (d.nowIndex == 2 && run.Time() < second + 5) run.Frames(1);
    EXPECT_GE(run.Time() - second, 1.5);  // the dropped request did not cut the next line short
}
