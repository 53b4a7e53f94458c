// The command language: keyword table, argument splitting and lenient numbers.
#include <gtest/gtest.h>

#include "game/scenario/ScriptCommand.h"

using game::CommandKeyword;
using game::ParseScriptCommand;

TEST(ScriptCommand, TheKeywordTableHasItsThirtyFiveEntriesInOrder) {
    const char* expected[] = {"시나리오",     "배경출력",     "배경제거",   "배경어둡게",   "배경원상태",     "SD출력",
                              "SD제거",       "트렌지션",     "캐릭터출력", "엑스트라출력", "캐릭터제거",     "거리",
                              "위치",         "출력시간",     "캐릭터이동", "핸드폰출력",   "핸드폰제거",     "메시지",
                              "배경음출력",   "배경음제거",   "효과음출력", "효과음제거",   "지유대사",       "한나대사",
                              "루리대사",     "선택지출력",   "가챠출력",   "좌우흔들림출력", "상하흔들림출력", "이모티콘출력",
                              "날짜출력",     "날짜물음표",   "데모엔드",   "대사연결모드", "시네마틱모드"};
    // Stops the build when a keyword is added to the table but not to this list, or the other way
    // round.
    static_assert(std::size(expected) == game::kCommandKeywordCount);
    // The position in the list is the numeric value of the enum, so the order matters. Text to
    // keyword and keyword to text are checked against the same entry.
    for (int i = 0; i < game::kCommandKeywordCount; ++i) {
        EXPECT_EQ(static_cast<int>(game::FindCommandKeyword(expected[i])), i) << expected[i];
        EXPECT_STREQ(game::CommandKeywordText(static_cast<CommandKeyword>(i)), expected[i]);
    }
    // The match is exact: a space at either end, another letter case, a bare prefix or a doubled
    // word is no keyword.
    for (const char* outside : {"", "배경출력 ", " 배경출력", "sd출력", "배경", "배경출력배경출력"})
        EXPECT_EQ(game::FindCommandKeyword(outside), CommandKeyword::Unknown) << outside;
}

TEST(ScriptCommand, SplitsOnParenthesesThenSlashes) {
    struct Case {
        const char* text;
        bool parenthesis;
        const char* keyword;
        std::vector<std::string> args;
        CommandKeyword id;
    };
    // Both parentheses act as separators. The first piece is the keyword and the second is split
    // at slashes: "거리(1)뒤(2)" gives 거리, 1, 뒤 and 2, of which the first two count. One parenthesis
    // of either kind is enough, so "배경어둡게)" has one empty argument, just like "배경제거()". Without a
    // parenthesis the argument list is empty, though the keyword is still recognised.
    for (const Case& c : std::vector<Case>{
             {"배경출력(bg)", true, "배경출력", {"bg"}, CommandKeyword::DrawBackground},
             {"배경출력(bg/2.5)", true, "배경출력", {"bg", "2.5"}, CommandKeyword::DrawBackground},
             {"배경제거()", true, "배경제거", {""}, CommandKeyword::RemoveBackground},
             {"효과음출력(se/)", true, "효과음출력", {"se", ""}, CommandKeyword::PlayEffect},
             {"트렌지션(bg/ 2 /5)", true, "트렌지션", {"bg", " 2 ", "5"}, CommandKeyword::Transition},  // not trimmed
             {"배경어둡게 ()", true, "배경어둡게 ", {""}, CommandKeyword::Unknown},
             {"거리(1)뒤(2)", true, "거리", {"1"}, CommandKeyword::Distance},  // later pieces ignored
             {"배경어둡게)", true, "배경어둡게", {""}, CommandKeyword::FadeBackground},
             {"배경어둡게", false, "배경어둡게", {}, CommandKeyword::FadeBackground},
             {"(x)", true, "", {"x"}, CommandKeyword::Unknown},
         }) {
        auto parsed = ParseScriptCommand(c.text);
        EXPECT_EQ(parsed.hasParenthesis, c.parenthesis) << c.text;
        EXPECT_EQ(parsed.keyword, c.keyword) << c.text;
        EXPECT_EQ(parsed.args, c.args) << c.text;
        EXPECT_EQ(parsed.id, c.id) << c.text;
    }
}

TEST(ScriptCommand, NumbersAcceptSpaceAndASignAndAnythingElseIsZero) {
    struct IntCase {
        const char* text;
        int value;
    };
    // The whole text has to be a number that fits in 32 bits, or the result is 0. So "2.5" is not
    // cut down to 2, and 2147483648, one more than the largest int, is not clamped, while
    // -2147483648 just fits.
    for (IntCase c : {IntCase{"3", 3}, IntCase{" -4 ", -4}, IntCase{"+5", 5}, IntCase{"", 0}, IntCase{"2.5", 0},
                      IntCase{"abc", 0}, IntCase{"1a", 0}, IntCase{"2147483648", 0}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"- 1", 0}})
        EXPECT_EQ(game::CommandInt(c.text), c.value) << c.text;

    struct FloatCase {
        const char* text;
        float value;
    };
    // Exponents and a bare leading or trailing point are accepted. Words such as inf and nan,
    // hexadecimal, a decimal comma and a value too large for a float give 0, so a caller gets a
    // finite number in these cases.
    for (FloatCase c : {FloatCase{"2.5", 2.5f}, FloatCase{" 1.2\t", 1.2f}, FloatCase{"-0.5", -0.5f}, FloatCase{"+3", 3},
                        FloatCase{".5", 0.5f}, FloatCase{"1.", 1}, FloatCase{"1e2", 100}, FloatCase{"", 0},
                        FloatCase{"1,5", 0}, FloatCase{"inf", 0}, FloatCase{"nan", 0}, FloatCase{"1e99", 0},
                        FloatCase{"0x10", 0}, FloatCase{"--1", 0}, FloatCase{"빠르게", 0}})
        EXPECT_EQ(game::CommandFloat(c.text), c.value) << c.text;
}
