// The bundled game played headless for a month, as a player who taps through would.
#include <gtest/gtest.h>

#include "tests/runner/Harness.h"

namespace {
const std::vector<std::string> kMonth = {"--content", BOMNAL_CONTENT, "--autoplay", "--days", "31", "--max-seconds", "100000"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ExpectAMonthPlayed(const test::RunResult& r) {
    EXPECT_EQ(r.status, 0);
    // A heroine's ending may come first: it resets progress and goes back to the title.
    if (r.dump["scene"]["index"] == 1) {
        EXPECT_TRUE(r.Logged("대화 끝"));
    } else {
        EXPECT_GE(r.dump["state"]["DataManager"]["day"].get<int>(), 31);
    }
    EXPECT_GE(r.Count("대화 끝"), 25);
    EXPECT_FALSE(r.Logged("아직 준비되지 않은 명령어입니다"));
}
}  // namespace

TEST(PlayThrough, AMonthOfTheBundledGameEndsWithoutGettingStuck) { ExpectAMonthPlayed(test::RunGame(kMonth)); }

TEST(PlayThrough, AMonthWithFastSkipsEndsWithoutGettingStuck) {
    const double unskipped = test::RunGame(kMonth).dump["time"].get<double>();
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        auto r = test::RunGame(With(kMonth, {"--skip-rate", "0.3", "--seed", seed}));
        ExpectAMonthPlayed(r);
        // The same story told with skipped lines takes less time.
        if (std::string(seed) == "1") {
            EXPECT_LT(r.dump["time"].get<double>(), unskipped * 0.8);
        }
    }
}
