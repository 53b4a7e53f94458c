// The content check: the bundled game must pass it, and it must catch the faults authors make.
#include <gtest/gtest.h>

#include "app/BuildList.h"
#include "game/content/ContentCheck.h"

namespace {
// Joins the faults into one text, one per line, so that a test can search it for a message and
// print it whole when a search fails.
std::string Report(const std::vector<game::ContentFault>& faults) {
    std::string all;
    for (auto& f : faults) all += f.Text() + "\n";
    return all;
}
}  // namespace

TEST(ContentCheck, TheBundledGameHasNoFaults) {
    // The first list holds the scenes in the build, the second those whose layout has to be
    // present and sound. An empty result is the pass, and a failure prints the faults themselves.
    auto faults = game::CheckContent(BOMNAL_CONTENT, {app::GameBuildList(), {app::kGameScene}});
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

TEST(ContentCheck, FindsBrokenLinesMissingFilesAndIncompleteChoices) {
    // 00_LogoScene is in the build list but not in the second one, so its layout may be absent
    // without a fault, while the broken layout of 02_GameScene has to be reported.
    auto faults = game::CheckContent(std::string(BOMNAL_TEST_FIXTURES) + "/broken", {{"00_LogoScene", "02_GameScene"}, {"02_GameScene"}});
    std::string report = Report(faults);
    // Several entries are only the beginning of a message, since they are searched for as parts of
    // the report. They cover scenario lines, choice files, day tables, layouts and album pictures,
    // so a fault in one kind of file must not stop the check of the others.
    const char* expected[] = {
        "4_Scenario/StartScene.txt:2: a command-only line without a command",
        "4_Scenario/StartScene.txt:3: background \"nowhere\" does not exist",
        "4_Scenario/StartScene.txt:4: unknown command \"없는명령\"",
        "4_Scenario/StartScene.txt:5: command \"캐릭터출력(지유/0)\" has too few arguments",
        "4_Scenario/StartScene.txt:6: a line needs at least a name and a sentence field",
        "4_Scenario/StartScene.txt:8: transition direction must be 1 to 4",
        "ChoiceData/pick.json: choice 1: \"지유호감도\" is not a stat name for conditions",
        "ChoiceData/pick.json: choice 1 branch 1: \"지유애정도\" is not a stat name for changes",
        "ChoiceData/pick.json: choice 2: \"possibility\" has fewer branch parts",
        "ChoiceData/partial.json: \"stat_needed\" is missing (write [] when no choice uses it)",
        "ChoiceData/partial.json: \"nextScenario\" must be an array of strings",
        "NextDayData/DateData.txt:3: date key \"2027-03-0\" also occurs in line 1",
        "NextDayData/jyData.txt:1: date \"2027-05-01\" is not in the calendar",
        "NextDayData/rlData.txt:1: a route line needs",
        "NextDayData/RandomEventData.txt:2: an empty line is an event with no scenario",
        "scenario \"jy_1\" does not exist",
        "4_Scenario/Hpzero.txt: scenario \"Hpzero\" does not exist",
        // A name longer than the file system allows is missing, not the end of the check.
        "4_Scenario/StartScene.txt:9: background \"aaaa",
        "Scenes/02_GameScene.json: the layout is not a JSON object",
        "Sprites/Album/orphan.png: the album picture has no thumbnail \"orphan_thumb\"",
        "Sprites/Album/orphan.png: nothing unlocks the album picture",
    };
    // Order is not checked and further faults are allowed; what counts is that each of these
    // appears somewhere in the report.
    for (const char* e : expected) EXPECT_NE(report.find(e), std::string::npos) << "missing: " << e << "\n" << report;
    // The logo's layout is not needed to start; only the game scene's is.
    EXPECT_EQ(report.find("00_LogoScene"), std::string::npos) << report;
}

TEST(ContentCheck, ReportsCommandsThatWouldDoNothingAndJumpCycles) {
    // The second list is empty, so this fixture needs no layout, and the faults looked for come
    // from its scenarios.
    std::string report = Report(game::CheckContent(std::string(BOMNAL_TEST_FIXTURES) + "/quiet", {{"02_GameScene"}, {}}));
    // These lines parse, and most of their keywords are known, but their argument count or a value
    // in them is wrong. The allowed range can depend on other arguments: expression 9 is refused
    // for 한나's front pose, whose faces run from 0 to 6. A jump cycle is reported at the scenario
    // where it is first met, with the path written out until it closes.
    const char* expected[] = {
        "4_Scenario/Quiet.txt:1: 배경출력 takes a file, or file / time",
        "4_Scenario/Quiet.txt:2: 배경제거 takes nothing, a time, or time / delay",
        "4_Scenario/Quiet.txt:3: 캐릭터제거 takes a name, or name / time",
        "4_Scenario/Quiet.txt:4: 캐릭터이동 takes name / x, or name / x / speed",
        "4_Scenario/Quiet.txt:5: 대사연결모드 takes \"0\" or \"1\"",
        "4_Scenario/Quiet.txt:6: 시네마틱모드 takes \"0\" or \"1\"",
        "4_Scenario/Quiet.txt:7: \"지우\" is not a heroine's stage name",
        "4_Scenario/Quiet.txt:8: pose 2 must be 0 (front) or 1 (side)",
        "4_Scenario/Quiet.txt:9: expression 9 is outside 한나's front faces (0 to 6)",
        "4_Scenario/Quiet.txt:11: \"전학생\" is not one of the twelve extras",
        "4_Scenario/Quiet.txt:12: \"졸림\" is not an emotion",
        "4_Scenario/Quiet.txt:13: \"선생님\" is neither a heroine's stage name nor an extra",
        "4_Scenario/LoopA.txt:1: jumps go round without showing a line (the game cuts them): LoopA → LoopB → LoopA",
        "4_Scenario/LoopSelf.txt:1: jumps go round without showing a line (the game cuts them): LoopSelf → LoopSelf",
    };
    // The second loop below is the other half of the test: it names lines and files that must stay
    // out of the report. LoopB is part of the cycle already reported under LoopA, so it must not
    // get a line of its own.
    for (const char* e : expected) EXPECT_NE(report.find(e), std::string::npos) << "missing: " << e << "\n" << report;
    // A side face within her list, and a jump back after a shown line, are fine; a tangle is reported once.
    for (const char* e : {"Quiet.txt:10:", "Quiet.txt:14:", "Quiet.txt:15:", "Again.txt", "LoopB.txt:"})
        EXPECT_EQ(report.find(e), std::string::npos) << "unexpected: " << e << "\n" << report;
}

TEST(ContentCheck, ReportsSentencesThatDoNotFitAndCharactersNoFontDraws) {
    auto faults = game::CheckContent(std::string(BOMNAL_TEST_FIXTURES) + "/text", {{"02_GameScene"}, {"02_GameScene"}});
    // Other faults of the fixture are filtered out, and the rest is compared as a whole list.
    // Unlike the substring searches above, this fails on an extra fault, a missing one or a
    // changed order.
    std::vector<std::string> text;
    for (auto& f : faults)
        if (f.message.find("does not fit") != std::string::npos || f.message.find("fonts") != std::string::npos)
            text.push_back(f.Text());
    // Line 2 fits once shrunk, line 4's Đ and Ū come from the fallback font, line 7 is
    // cinematic and fits there; line 9 adds to the cinematic text in connect mode; line
    // 10's speaker name is drawn too.
    EXPECT_EQ(text, (std::vector<std::string>{
                        "4_Scenario/StartScene.txt:3: the sentence does not fit Canvas/Box/Line even at 28 px (7 lines shown)",
                        "4_Scenario/StartScene.txt:5: character U+114C \"ᅌ\" is in none of the bundled fonts",
                        "4_Scenario/StartScene.txt:5: character U+E000 \"\uE000\" is in none of the bundled fonts",
                        "4_Scenario/StartScene.txt:9: the sentence does not fit Canvas/Cinematic even at 28 px (5 lines shown)",
                        "4_Scenario/StartScene.txt:10: name: character U+E001 \"\uE001\" is in none of the bundled fonts",
                    }));
}
