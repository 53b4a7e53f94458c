// The bundled game played headless for a month, as a player who taps through would.
#include <gtest/gtest.h>

#include "tests/runner/Harness.h"

TEST(PlayThrough, AMonthOfTheBundledGameEndsWithoutGettingStuck) {
    auto r = test::RunGame({"--content", BOMNAL_CONTENT, "--autoplay", "--days", "31", "--max-seconds", "100000"});
    EXPECT_EQ(r.status, 0);
    // A heroine's ending may come first: it resets progress and goes back to the title.
    if (r.dump["scene"]["index"] == 1) EXPECT_TRUE(r.Logged("대화 끝"));
    else EXPECT_GE(r.dump["state"]["DataManager"]["day"].get<int>(), 31);
    EXPECT_GE(r.Count("대화 끝"), 25);
}
