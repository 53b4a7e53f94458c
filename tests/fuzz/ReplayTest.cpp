// The inputs the fuzzers found (fuzz/regressions) and the hand-written seeds, replayed
// through their harnesses on every test run: each must pass without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/render/Fonts.h"
#include "fuzz/Harnesses.h"

TEST(FuzzReplay, EveryKeptInputPassesItsHarness) {
    namespace fs = std::filesystem;
    fuzz::SetUp(std::string(BOMNAL_TEST_FIXTURES) + "/render");
    engine::ResourceLoader::SetRoot(std::string(BOMNAL_TEST_FIXTURES) + "/render");
    engine::LogCapture quiet;  // the inputs are damaged on purpose: their log lines are expected
    int replayed = 0;
    for (const char* kind : {"regressions", "seeds"}) {
        std::error_code ec;
        for (fs::directory_iterator dir(std::string(BOMNAL_FUZZ_DIR) + "/" + kind, ec), end; !ec && dir != end; dir.increment(ec)) {
            const fuzz::Harness* harness = fuzz::FindHarness(dir->path().filename().string());
            ASSERT_TRUE(harness) << "no harness for " << dir->path();
            for (auto& file : fs::directory_iterator(dir->path())) {
                SCOPED_TRACE(file.path().string());
                std::ifstream in(file.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                std::string data = bytes.str();
                harness->run(reinterpret_cast<const uint8_t*>(data.data()), data.size());
                ++replayed;
            }
        }
    }
    EXPECT_GT(replayed, 0);
    engine::Fonts::CloseAll();
    fs::remove_all(fuzz::Scratch("", false));
}
