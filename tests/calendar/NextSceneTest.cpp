// Choosing each new day's scenario from the calendar and event tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/base/Random.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/PreferenceStore.h"
#include "game/calendar/NextDayManager.h"
#include "game/calendar/RandomEventSaveFile.h"
#include "game/state/DataManager.h"
#include "tests/support/TestApp.h"

using namespace engine;
using game::DataManager;
using game::NextDayManager;

namespace {

std::string CalendarContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/calendar"; }

// Members are built in the order declared, so the app is running before the constructor body asks
// for the two managers. The raw pointers are not owned here and are good for as long as this
// Calendar lives.
struct Calendar {
    test::TestApp t{CalendarContent()};
    DataManager* data;
    NextDayManager* next;
    Calendar() {
        t.scene();
        data = &DataManager::GetInstance();
        data->started = true;  // no game start-up: these tests drive the selection alone
        // HP and MP start above zero because zero in either one decides the scene before the
        // calendar is looked at.
        data->HP = 50;
        data->MP = 50;
        next = &NextDayManager::GetInstance();
    }
    // Steps the app until the choosing routine ends, then reads its result from nextScene. The cap
    // of 100 frames keeps a stuck routine from hanging the test; nextScene is then returned as it
    // stands.
    std::string Find() {
        auto h = next->StartRoutine(next->C_FindNextScene());
        for (int i = 0; i < 100 && !h.Finished(); ++i) t.Step();
        return next->nextScene;
    }
};

}  // namespace

// Day 0 is Friday 5 March 2027, so a day number n stands for March 5 + n: day 3 is the 8th, and
// 2027-03-10 gives back day 5.
TEST(Calendar, ReadsDatesAndDayNumbers) {
    Calendar c;
    EXPECT_EQ(c.next->GetDateText(0), "3월 5일");
    EXPECT_EQ(c.next->GetYoilText(0), "금요일");
    EXPECT_EQ(c.next->GetDateNumberText(3), "2027-03-08");
    EXPECT_EQ(c.next->GetDayInt("2027-03-10"), 5);
    EXPECT_EQ(c.next->GetDayInt("  "), 0);           // blank text matches the first line
    EXPECT_EQ(c.next->GetDayInt("2030-01-01"), 0);   // unknown text
    EXPECT_EQ(c.next->GetYoilText(9), "일요일\r");   // a CR LF table keeps its CR

    // Capture starts after the lookups above, so the count of two below belongs to the two
    // out-of-range reads alone, one line per read.
    LogCapture log;
    EXPECT_EQ(c.next->GetDateText(40), "");  // beyond the table
    EXPECT_EQ(c.next->GetYoilText(12), "");  // a short line
    EXPECT_EQ(log.Lines().size(), 2u);

    // A day the calendar lacks is an ordinary weekday: its empty key matches no day event.
    c.data->day = 40;
    // One-time events are named r1 to r5 and repeats begin with "rep", so a first letter of r
    // accepts both. An empty scene fails cleanly, since index 0 of an empty string reads as the
    // null character.
    std::string scene = c.Find();
    EXPECT_EQ(scene[0], 'r') << scene;
}

TEST(Calendar, ChoosesTheDaysScenarioInOrder) {
    struct Case {
        const char* what;
        int day, hp, mp, jy, hn, rl;
        int jyIndex, hnIndex;
        std::string expected;
        int jyIndexAfter, hnIndexAfter;
    };
    // The cases run from the strongest rule down: HP, MP, dated event, weekend, then the routes
    // jy, hn and rl. An index of 9 lies past a route's list and keeps that route out of the way.
    // The first jy and hn lines need a love of 10, so 9 lets hn win. The second jy line plays on
    // days 4 and 7, the two ends of its window.
    const Case cases[] = {
        {"HP 0 beats everything", 5, 0, 0, 99, 99, 99, 0, 0, "Hpzero", 0, 0},
        {"then MP 0", 5, 10, 0, 99, 99, 99, 0, 0, "Mpzero", 0, 0},
        {"a dated event", 5, 10, 10, 0, 0, 0, 0, 0, "ev_2027-03-10_quiz", 0, 0},
        {"a dated event beats the weekend", 8, 10, 10, 0, 0, 0, 0, 0, "ev_2027-03-13_festival", 0, 0},
        {"weekend moves no route", 1, 10, 10, 99, 99, 99, 0, 0, "weekend_event_start", 0, 0},
        {"a weekday with CR is still the weekend", 9, 10, 10, 99, 99, 99, 0, 0, "weekend_event_start", 0, 0},
        {"jy wins over hn", 3, 10, 10, 10, 10, 0, 0, 0, "jy_1", 1, 0},
        {"love one below the need", 3, 10, 10, 9, 10, 0, 0, 0, "hn_1", 0, 1},
        {"first day of the window", 4, 10, 10, 30, 0, 0, 1, 9, "jy_2", 2, 9},
        {"last day of the window", 7, 10, 10, 30, 0, 0, 1, 9, "jy_2", 2, 9},
        {"love that is not a number needs none", 6, 10, 10, 0, 0, 0, 9, 9, "rl_1", 9, 9},
    };
    for (const Case& k : cases) {
        Calendar c;
        c.data->day = k.day;
        c.data->HP = k.hp;
        c.data->MP = k.mp;
        c.data->jy_love = k.jy;
        c.data->hn_love = k.hn;
        c.data->rl_love = k.rl;
        // The indices are written once the app exists and before Find, which raises the index of
        // the route it picks by one and leaves the others alone.
        PreferenceStore::SetInt("jyIndex", k.jyIndex);
        PreferenceStore::SetInt("hnIndex", k.hnIndex);
        EXPECT_EQ(c.Find(), k.expected) << k.what;
        EXPECT_EQ(PreferenceStore::GetInt("jyIndex"), k.jyIndexAfter) << k.what;
        EXPECT_EQ(PreferenceStore::GetInt("hnIndex"), k.hnIndexAfter) << k.what;
    }
}

TEST(Calendar, RouteEventsOutsideTheirWindowOrPastTheListDoNotPlay) {
    struct Case {
        const char* what;
        int day, jyIndex, hnIndex;
    };
    for (Case k : {Case{"day before the window", 3, 1, 9}, Case{"day after the window", 10, 1, 9},
                   Case{"route past its list", 4, 2, 9}, Case{"a line with too few fields", 4, 9, 1}}) {
        Calendar c;
        c.data->day = k.day;
        // A love of 99 is above the needs of 10 and 30 met in the previous test, so what stops a
        // route here is its window, its index or its line.
        c.data->jy_love = c.data->hn_love = 99;
        PreferenceStore::SetInt("jyIndex", k.jyIndex);
        PreferenceStore::SetInt("hnIndex", k.hnIndex);
        PreferenceStore::SetInt("rlIndex", 9);
        std::string scene = c.Find();
        // Random and repeat scenes start with r, but so do rl scenes, hence the second test. rfind
        // from position 0 matches at the start of the text and nowhere else.
        EXPECT_TRUE(scene.rfind("r", 0) == 0 && scene.rfind("rl_", 0) != 0) << k.what << ": " << scene;
        EXPECT_EQ(PreferenceStore::GetInt("jyIndex"), k.jyIndex) << k.what;
    }
}

TEST(Calendar, RandomEventsPlayOnceThenRepeatDaysNeverRepeatTwice) {
    Calendar c;
    c.data->day = 11;  // an ordinary Tuesday
    for (const char* key : {"jyIndex", "hnIndex", "rlIndex"}) PreferenceStore::SetInt(key, 9);
    // A multiset keeps duplicates, so an event played twice shows as a count of 2. The size check
    // afterwards rules out names other than r1 to r5.
    std::multiset<std::string> random;
    std::string lastRepeat;
    for (int i = 0; i < 300; ++i) {
        std::string scene = c.Find();
        if (scene.rfind("rep", 0) == 0) {
            // lastRepeat survives a one-time event played in between, so the same repeat may not
            // come back even then.
            EXPECT_NE(scene, lastRepeat);
            lastRepeat = scene;
        } else {
            random.insert(scene);
        }
    }
    for (const char* r : {"r1", "r2", "r3", "r4", "r5"}) EXPECT_EQ(random.count(r), 1u) << r;
    EXPECT_EQ(random.size(), 5u);

    // About one day in five skips the pool.
    int skipped = 0;
    for (int i = 0; i < 2000; ++i) {
        // Rewinding the index keeps the pool from running out. With a one in five chance, 2000
        // draws give 400 skips with a standard deviation of about 18, so a margin of 80 hardly
        // ever fails by luck.
        c.next->randomEventSaveFile.index = 0;
        if (!c.next->GetRandomScene()) ++skipped;
    }
    EXPECT_NEAR(skipped, 400, 80);
}

TEST(Calendar, TheRandomEventFileIsCreatedAndADamagedOneKeptAside) {
    {
        Calendar c;
        auto text = ReadWholeFile(game::RandomEventSaveFile::FilePath());
        EXPECT_EQ(text.value_or(""), R"({"savedRandomEvent":[],"index":0})");
    }
    std::string data = test::FreshFolder("calendar");
    std::filesystem::create_directories(data + "/Resources/NextDayData");
    // The text stops inside the array, so it cannot be parsed as JSON.
    WriteFileAtomic(data + "/Resources/NextDayData/RandomEventSaveFile.json", "{\"savedRandomEvent\":[\"a\"");
    {
        test::TestApp t(CalendarContent(), data);
        t.scene();
        // The capture must open before the manager is asked for, because that request loads the
        // file and logs the damage.
        LogCapture log;
        auto& next = NextDayManager::GetInstance();
        EXPECT_TRUE(next.randomEventSaveFile.savedRandomEvent.empty());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(FileExists(data + "/Resources/NextDayData/RandomEventSaveFile.json.damaged"));
    }
    std::filesystem::remove_all(data);
}

TEST(Calendar, RepeatListsWithOneOrNoLines) {
    Calendar c;
    c.next->repeatDataLine = std::vector<std::string>{"only"};
    // Index 0 marks the single line as the one played last. The rule against repeating has to give
    // way here, or there would be nothing left to pick.
    PreferenceStore::SetInt("LastRepeatIndex", 0);
    c.next->GetRepeatScene();
    EXPECT_EQ(c.next->nextScene, "only");
    c.next->repeatDataLine = std::vector<std::string>{""};
    LogCapture log;
    c.next->GetRepeatScene();
    EXPECT_EQ(c.next->nextScene, "");
    EXPECT_EQ(log.Lines().size(), 1u);
}
