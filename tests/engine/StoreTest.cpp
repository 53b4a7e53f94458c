// Preferences, atomic writes and JSON records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TestApp.h"

using namespace engine;

TEST(PreferenceStore, TypedValuesSurviveARestart) {
    std::string data = test::FreshFolder("prefs");
    {
        test::TestApp t(test::FixtureContent(), data);
        EXPECT_EQ(PreferenceStore::GetInt("Day", 7), 7);
        PreferenceStore::SetInt("Day", 3);
        PreferenceStore::SetFloat("Volume", 0.25f);
        PreferenceStore::SetString("NowScene", "김지유_1");
        PreferenceStore::SetInt("Gone", 1);
        PreferenceStore::DeleteKey("Gone");
        t.Step();  // written at the end of the frame in which it changed
        EXPECT_FALSE(PreferenceStore::Dirty());
        PreferenceStore::SetInt("AtQuit", 9);  // written when the app quits
    }
    test::TestApp t(test::FixtureContent(), data);
    EXPECT_EQ(PreferenceStore::GetInt("Day"), 3);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("NowScene"), "김지유_1");
    EXPECT_EQ(PreferenceStore::GetInt("AtQuit"), 9);
    EXPECT_FALSE(PreferenceStore::HasKey("Gone"));
    EXPECT_EQ(PreferenceStore::GetString("Day", "x"), "x");  // a key of another type reads as the default
    std::filesystem::remove_all(data);
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideAndReported) {
    std::string data = test::FreshFolder("prefs");
    std::ofstream(data + "/" + PreferenceStore::kFileName) << "{\"Day\": {\"type\": \"int\", \"val";
    LogCapture log;
    {
        test::TestApp t(test::FixtureContent(), data);
        EXPECT_EQ(PreferenceStore::GetInt("Day", 0), 0);
        EXPECT_TRUE(log.Contains("damaged"));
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
        SetWriteFaultHook([failing](WriteStep s) { return s != failing; });
        EXPECT_FALSE(WriteFileAtomic(path, "new contents"));
        EXPECT_EQ(ReadWholeFile(path).value_or(""), "old");
        EXPECT_FALSE(FileExists(path + ".tmp"));
    }
    SetWriteFaultHook(nullptr);
    EXPECT_TRUE(WriteFileAtomic(path, "new contents"));
    EXPECT_EQ(ReadWholeFile(path).value_or(""), "new contents");
    std::filesystem::remove_all(dir);
}

namespace {
struct Record {
    int index = 5;
    std::string name = "기본";
    std::vector<std::string> list;
    template <class V>
    void Fields(V& v) {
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
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->index, 5);
    EXPECT_EQ(partial->name, "기본");
    EXPECT_EQ(partial->list, std::vector<std::string>{"다"});

    for (const char* bad : {"", "{", "[1,2]", "{\"index\": }", "null"}) EXPECT_FALSE(FromJson<Record>(bad)) << bad;
}
