#include <gtest/gtest.h>

#include "game/common/TextTable.h"

using namespace game;

TEST(TextTable, SplitsLinesAndFieldsKeepingEmptyPiecesAndCarriageReturns) {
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
