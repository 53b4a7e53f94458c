// `bomnal reach` on a fork whose first branch no player can pass: that branch is the
// one never-reached item and heads both tables, and each player's column shows its choices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestApp.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    return out;
}

}  // namespace

TEST(Reach, NeverReachedBranchComesFirstAndEachPlayerCountsItsOwnRuns) {
    const std::string out = test::FreshFolder("reach");
    const std::string command = std::string("'") + BOMNAL_BINARY + "' reach --content '" + BOMNAL_TEST_FIXTURES +
                                "/reach/content' --runs 3 --days 1 --out '" + out + "' >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    auto csv = ReadLines(out + "/reach.csv");
    ASSERT_GE(csv.size(), 2u);
    EXPECT_EQ(csv[0], "kind,group,item,detail,reached,runs,random,love:jy,love:hn,love:rl");
    EXPECT_EQ(csv[1], "branch,fork,fork/0/0,Love,0,12,0,0,0,0");

    // kind/item → {reached, random, love:jy, love:hn, love:rl}
    std::map<std::string, std::vector<int>> rows;
    for (size_t i = 1; i < csv.size(); ++i) {
        auto f = Fields(csv[i]);
        ASSERT_EQ(f.size(), 10u) << csv[i];
        rows[f[0] + " " + f[2]] = {std::stoi(f[4]), std::stoi(f[6]), std::stoi(f[7]), std::stoi(f[8]), std::stoi(f[9])};
    }
    for (auto& [item, counts] : rows) {
        if (item != "branch fork/0/0") {
            EXPECT_GT(counts[0], 0) << item << " should be reached";
        }
    }
    EXPECT_EQ(rows["scenario StartScene"][0], 12);
    // Jiyoo's player always takes the choice with her love; the others, loving nobody there, the first.
    EXPECT_EQ(rows["choice fork/1"], (std::vector<int>{rows["choice fork/1"][1] + 3, rows["choice fork/1"][1], 3, 0, 0}));
    EXPECT_EQ(rows["branch fork/0/1"][3], 3);
    EXPECT_EQ(rows["scenario Love"][2], 3);
    EXPECT_EQ(rows["scenario Plain"][2], 0);

    auto text = ReadLines(out + "/reach.txt");
    ASSERT_GE(text.size(), 4u);
    EXPECT_NE(text[3].find("branch    fork/0/0  Love"), std::string::npos) << text[3];
    std::filesystem::remove_all(out);
}
