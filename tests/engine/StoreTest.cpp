// Preferences, atomic writes and JSON records.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/DataPaths.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveSet.h"
#include "tests/support/TestApp.h"

using namespace engine;

// Runs the storage layer against real files: typed preferences, atomic writes, JSON records and
// multi-file saves. The file-based tests work in a folder from test::FreshFolder and remove it at
// the end. A restart is played by letting a TestApp go out of scope, which writes what is pending,
// and building another on the same folder. Disk failures and kills come from SetWriteFaultHook,
// whose callback answers false for a step that must fail. The hook stays in place until it is
// replaced, so it is cleared before any write that has to succeed.
TEST(PreferenceStore, TypedValuesSurviveARestart) {
    std::string data = test::FreshFolder("prefs");
    {
        test::TestApp t(test::FixtureContent(), data);
        // The folder is new and holds no "Day", so the caller's own default of 7 comes back.
        EXPECT_EQ(PreferenceStore::GetInt("Day", 7), 7);
        PreferenceStore::SetInt("Day", 3);
        PreferenceStore::SetFloat("Volume", 0.25f);
        PreferenceStore::SetString("NowScene", "김지유_1");
        PreferenceStore::SetInt("Gone", 1);
        // Set and deleted within one frame, so the key must be absent both now and in the file
        // that the second app loads.
        PreferenceStore::DeleteKey("Gone");
        t.Step();  // written at the end of the frame in which it changed
        EXPECT_FALSE(PreferenceStore::Dirty());
        // Storing what is already there writes nothing; another value or type does.
        struct Case {
            const char* what;
            std::function<void()> set;
            bool dirty;
        } cases[] = {
            {"same int", [] { PreferenceStore::SetInt("Day", 3); }, false},
            {"same float", [] { PreferenceStore::SetFloat("Volume", 0.25f); }, false},
            {"same string", [] { PreferenceStore::SetString("NowScene", "김지유_1"); }, false},
            {"other value", [] { PreferenceStore::SetInt("Day", 4); }, true},
            {"other type", [] { PreferenceStore::SetFloat("Day", 4.0f); }, true},
            {"new key", [] { PreferenceStore::SetInt("Fresh", 0); }, true},
        };
        // The cases build on each other: "other value" leaves the int 4 behind, then "other type"
        // stores 4.0f, equal in number but of another type. The Step after each check writes the
        // change, so that one case's dirty flag does not carry over into the next.
        for (auto& c : cases) {
            c.set();
            EXPECT_EQ(PreferenceStore::Dirty(), c.dirty) << c.what;
            t.Step();
        }
        // "Day" is a float by now, so this turns it back into an int. No Step follows, which
        // leaves both values to the write at quit.
        PreferenceStore::SetInt("Day", 3);
        PreferenceStore::SetInt("AtQuit", 9);  // written when the app quits
    }
    test::TestApp t(test::FixtureContent(), data);
    EXPECT_EQ(PreferenceStore::GetInt("Day"), 3);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("NowScene"), "김지유_1");
    EXPECT_EQ(PreferenceStore::GetInt("AtQuit"), 9);
    EXPECT_FALSE(PreferenceStore::HasKey("Gone"));
    EXPECT_EQ(PreferenceStore::GetString("Day", "x"), "x");  // a key of another type reads as the default
    // A write killed before its rename leaves its temporary: the next start clears it away,
    // even when it writes nothing itself.
    std::ofstream(data + "/preferences.json.tmp") << "{\"Day\": {\"type\": \"int\", \"val";
    // Opens the same folder again without a new app. The cut-off temporary is not taken for data:
    // "Day" still reads 3 from the finished file.
    PreferenceStore::Open(data);
    EXPECT_FALSE(std::filesystem::exists(data + "/preferences.json.tmp"));
    EXPECT_EQ(PreferenceStore::GetInt("Day"), 3);
    std::filesystem::remove_all(data);
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideAndReported) {
    std::string data = test::FreshFolder("prefs");
    // The text stops in the middle of a key, so it is not JSON and no value can be read from it.
    std::ofstream(data + "/" + PreferenceStore::kFileName) << "{\"Day\": {\"type\": \"int\", \"val";
    // The capture has to exist before the app starts, because the damage is reported while the
    // preferences are loaded.
    LogCapture log;
    {
        test::TestApp t(test::FixtureContent(), data);
        EXPECT_EQ(PreferenceStore::GetInt("Day", 0), 0);
        EXPECT_TRUE(log.Contains("damaged"));
        // Makes the quit write a new preferences file under the usual name. The damaged one must
        // still be there under its own name afterwards.
        PreferenceStore::SetInt("Day", 1);
    }
    EXPECT_TRUE(FileExists(data + "/" + PreferenceStore::kFileName + ".damaged"));
    std::filesystem::remove_all(data);
}

TEST(AtomicFile, AnInterruptedWriteLeavesTheOldOrTheNewFile) {
    std::string dir = test::FreshFolder("atomic");
    std::string path = dir + "/save.json";
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    LogCapture log;
    for (WriteStep failing : {WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        // Lets each step pass except the failing one. With Rename failing, for example, Open,
        // Write and Flush have succeeded and the temporary is complete, yet the path must still
        // read "old" and the temporary must be gone.
        SetWriteFaultHook([failing](WriteStep s) { return s != failing; });
        EXPECT_FALSE(WriteFileAtomic(path, "new contents"));
        EXPECT_EQ(ReadWholeFile(path).value_or(""), "old");
        EXPECT_FALSE(FileExists(path + ".tmp"));
    }
    // Without this the Rename failure of the last round would stay in force for the write below
    // and for later tests.
    SetWriteFaultHook(nullptr);
    EXPECT_TRUE(WriteFileAtomic(path, "new contents"));
    EXPECT_EQ(ReadWholeFile(path).value_or(""), "new contents");
    std::filesystem::remove_all(dir);
}

namespace {
// A sample record for the mapping. Fields hands each member to a visitor under its JSON name, so
// one function serves both reading and writing. The initial values double as the defaults kept
// when a field is missing or has the wrong type.
struct Record {
    int index = 5;
    std::string name = "기본";
    std::vector<std::string> list;
    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of the keys in the written text, which the exact
        // comparison in the test below depends on.
        v("index", index);
        v("name", name);
        v("list", list);
    }
};
}  // namespace

TEST(JsonRecord, MapsFieldsKeepsDefaultsAndNeverThrows) {
    Record r;
    r.index = 2;
    r.list = {"가", "나"};
    EXPECT_EQ(ToJson(r), R"({"index":2,"name":"기본","list":["가","나"]})");
    EXPECT_NE(ToJson(r, JsonStyle::Indented).find("\n    \"index\": 2"), std::string::npos);

    auto partial = FromJson<Record>(R"({"list":["다"], "index":"not a number"})");
    // One field of the wrong type does not fail the record: "index" falls back to 5, the absent
    // "name" keeps its default and "list" is still read.
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->index, 5);
    EXPECT_EQ(partial->name, "기본");
    EXPECT_EQ(partial->list, std::vector<std::string>{"다"});

    // Here there is no record at all: the text is empty, cut off or malformed, or it is valid JSON
    // whose root is not an object, as with the array and null.
    for (const char* bad : {"", "{", "[1,2]", "{\"index\": }", "null"}) EXPECT_FALSE(FromJson<Record>(bad)) << bad;
}

TEST(PreferenceStore, OneUnreadableValueKeepsEveryOtherValue) {
    std::string data = test::FreshFolder("prefs");
    const std::string file = data + "/" + PreferenceStore::kFileName;
    // 1e39 does not fit a float; "Broken" is not a typed value at all.
    const std::string text = R"({"Day": {"type": "int", "value": 12}, "Volume": {"type": "float", "value": 1e39},
        "Broken": {"type": "int"}, "Big": {"type": "int", "value": 6666156666.2}, "NowScene": {"type": "string", "value": "x"}})";
    // The text is kept in a variable so that the copy set aside can be compared with it character
    // by character.
    std::ofstream(file) << text;
    LogCapture log;
    {
        test::TestApp t(test::FixtureContent(), data);
        EXPECT_EQ(PreferenceStore::GetInt("Day"), 12);
        EXPECT_EQ(PreferenceStore::GetString("NowScene"), "x");
        // Values too large for their type are clamped rather than dropped: 1e39 becomes the
        // largest float, about 3.4e38, and 6666156666.2 becomes 2147483647.
        EXPECT_EQ(PreferenceStore::GetFloat("Volume"), std::numeric_limits<float>::max());
        EXPECT_EQ(PreferenceStore::GetInt("Big"), std::numeric_limits<int>::max());
        EXPECT_FALSE(PreferenceStore::HasKey("Broken"));
        EXPECT_EQ(ReadWholeFile(file + ".damaged").value_or(""), text);  // the file as it was
        // Nothing that is not finite reaches the file: JSON would write it as null.
        PreferenceStore::SetFloat("Volume", std::numeric_limits<float>::infinity());
        PreferenceStore::SetFloat("Pitch", -std::numeric_limits<float>::infinity());
        PreferenceStore::SetFloat("Speed", std::nanf(""));
        EXPECT_TRUE(log.Contains("not a finite number"));
    }
    // Checked after the block, since the three values above reach the file at the latest when the
    // app quits.
    EXPECT_EQ(ReadWholeFile(file).value_or("").find("null"), std::string::npos);
    test::TestApp t(test::FixtureContent(), data);
    EXPECT_EQ(PreferenceStore::GetInt("Day"), 12);
    EXPECT_EQ(PreferenceStore::GetFloat("Volume"), std::numeric_limits<float>::max());
    // Infinities come back as the nearest finite float of the same sign, while the NaN stored
    // under "Speed" reads as 0.
    EXPECT_EQ(PreferenceStore::GetFloat("Pitch"), std::numeric_limits<float>::lowest());
    EXPECT_EQ(PreferenceStore::GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(FileExists(file + ".damaged.2"));  // the second start found nothing damaged
    std::filesystem::remove_all(data);
}

// A number must be brought into range before it is converted, since converting an out-of-range
// floating-point value to int is undefined in C++. Wrapping would show as well:
// 18446744073709551615 taken as a signed 64-bit value is -1, and the low 32 bits of
// -9223372036854775808 are 0. Fractions are cut toward zero, so -7.9 gives -7 and not -8. The
// minimum is spelled -2147483647 - 1 because 2147483648 alone does not fit an int.
TEST(JsonRecord, NumbersBeyondAFieldsRangeAreClamped) {
    struct Case {
        const char* json;
        int index;
    };
    for (Case c : {Case{R"({"index": 6666156666.2})", 2147483647}, {R"({"index": -1e300})", -2147483647 - 1},
                   {R"({"index": 18446744073709551615})", 2147483647}, {R"({"index": -9223372036854775808})", -2147483647 - 1},
                   {R"({"index": 7.9})", 7}, {R"({"index": -7.9})", -7}, {R"({"index": 2147483647})", 2147483647}}) {
        auto r = FromJson<Record>(c.json);
        ASSERT_TRUE(r) << c.json;
        EXPECT_EQ(r->index, c.index) << c.json;
    }
}

// A kill at any step of a save leaves, after the next start, all files old or all new.
TEST(SaveSet, AKillAtAnyStepLeavesEveryFileFromTheSameSave) {
    std::string data = test::FreshFolder("saveset");
    // Must come before the first Commit, because a save set is checked against the data folder.
    SetDataFolder(data);
    // Nothing here creates "sub", so Commit has to make the folder for b.json itself.
    const std::vector<std::string> paths = {data + "/a.json", data + "/sub/b.json", data + "/c.json"};
    auto files = [&](const std::string& version) {
        std::vector<SaveFile> set;
        // The contents start with the version and a space, as in "new of .../a.json". The state
        // function below reads that first word back.
        for (auto& p : paths) set.push_back({p, version + " of " + p});
        return set;
    };
    // Gives the version shared by the three files, or "mixed" at the first difference. A missing
    // file counts as "none", which has no space and so passes through substr whole.
    auto state = [&]() {
        std::string seen;
        for (auto& p : paths) {
            auto text = ReadWholeFile(p).value_or("none");
            std::string version = text.substr(0, text.find(' '));
            if (!seen.empty() && seen != version) return std::string("mixed");
            seen = version;
        }
        return seen;
    };
    LogCapture log;
    // The loop has no upper bound because the number of steps in a save is not fixed here. Each
    // round lets one more step through, until a Commit gets to its end.
    for (int allowed = 0;; ++allowed) {
        SaveSet::Reset();
        ASSERT_TRUE(SaveSet::Commit(files("old")));
        int steps = 0;
        // Once the count is used up, each later step fails too, as for a process that is gone.
        // With allowed at 2, steps 0 and 1 pass, and step 2 and those after it fail.
        SetWriteFaultHook([&](WriteStep) { return steps++ < allowed; });
        bool done = SaveSet::Commit(files("new"));
        // Cleared before Recover, which has to be able to write in order to finish an interrupted
        // save. The callback also refers to variables of this round.
        SetWriteFaultHook(nullptr);
        SaveSet::Recover(data);  // the next start
        std::string after = state();
        EXPECT_TRUE(after == "old" || after == "new") << "killed after " << allowed << " steps: " << after;
        if (done) {
            EXPECT_EQ(after, "new");
            break;
        }
    }
    EXPECT_FALSE(FileExists(data + "/" + SaveSet::kJournal));

    // Files outside the data folder are never written, whatever a journal says.
    EXPECT_FALSE(SaveSet::Commit({{data + "/../outside.json", "x"}}));
    std::ofstream(data + "/" + SaveSet::kJournal) << R"([{"path": "../outside.json", "contents": "x"}])";
    SaveSet::Recover(data);
    EXPECT_FALSE(FileExists(data + "/../outside.json"));
    EXPECT_TRUE(FileExists(data + "/" + SaveSet::kJournal + ".damaged"));
    SaveSet::Reset();
    std::filesystem::remove_all(data);
}
