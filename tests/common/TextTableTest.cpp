/*
 * Checks the helpers that cut table text into lines, fields and stat units, and that report a
 * number they cannot read as missing instead of as 0.
 */
#include <gtest/gtest.h>

#include "game/common/TextTable.h"

using namespace game;

TEST(TextTable, SplitsLinesAndFieldsKeepingEmptyPiecesAndCarriageReturns) {
    // A final line break leaves one more, empty line, so callers must expect a blank last entry.
    EXPECT_EQ(SplitLines("a\r\nb\n"), (std::vector<std::string>{"a\r", "b", ""}));
    EXPECT_EQ(SplitFields(",,x"), (std::vector<std::string>{"", "", "x"}));
    EXPECT_EQ(SplitFields(""), (std::vector<std::string>{""}));
    EXPECT_EQ(FieldOf("a,b", 5), "");
    EXPECT_EQ(Trim(" \t가 나\r\n"), "가 나");
}

TEST(TextTable, ParsesDecimalIntegersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (Case c : {Case{"12", 12}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"\t40\r", 40}, Case{"", std::nullopt},
                   Case{"abc", std::nullopt}, Case{"1.5", std::nullopt}, Case{"+-5", std::nullopt},
                   Case{"- 5", std::nullopt}, Case{"99999999999", std::nullopt}, Case{"12a", std::nullopt}})
        EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

#include "game/common/StatUnits.h"

TEST(StatUnits, SplitsUnitsAtSlashesAndTheAmountAtTheLastUnderscore) {
    // Of the five pieces between the slashes, the empty one is dropped. A unit without an
    // underscore, or with something other than a number after it, stays in the list without an
    // amount.
    auto units = SplitStatUnits("지유호감도_10//체력_-5/돈/지능_x");
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[0].stat, "지유호감도");
    EXPECT_EQ(units[0].amount, 10);
    EXPECT_EQ(units[1].amount, -5);
    EXPECT_EQ(units[2].stat, "돈");
    EXPECT_FALSE(units[2].amount);
    EXPECT_FALSE(units[3].amount);
    // Conditions and changes have separate name lists, and a stat may be in one but not the other.
    EXPECT_TRUE(IsOneOf(kConditionStats, "루리애정도"));
    EXPECT_FALSE(IsOneOf(kChangeStats, "루리애정도"));
}
