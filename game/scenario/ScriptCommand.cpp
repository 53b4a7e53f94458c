/*
 * Turns the text of a script command into a keyword, its table id and its argument strings.
 * Parsing cuts the text at parentheses, then looks the keyword up by linear search. Arguments stay
 * text until a caller converts them with the number helpers, which answer 0 for unreadable input.
 */
#include "game/scenario/ScriptCommand.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cmath>

#include "game/common/TextTable.h"

namespace game {
namespace {

// An entry's index is cast straight to CommandKeyword, so the order here must match the enum.
constexpr std::array<const char*, kCommandKeywordCount> kKeywords = {
    "시나리오",     "배경출력",       "배경제거",       "배경어둡게", "배경원상태", "SD출력",     "SD제거",
    "트렌지션",     "캐릭터출력",     "엑스트라출력",   "캐릭터제거", "거리",       "위치",       "출력시간",
    "캐릭터이동",   "핸드폰출력",     "핸드폰제거",     "메시지",     "배경음출력", "배경음제거", "효과음출력",
    "효과음제거",   "지유대사",       "한나대사",       "루리대사",   "선택지출력", "가챠출력",   "좌우흔들림출력",
    "상하흔들림출력", "이모티콘출력", "날짜출력",       "날짜물음표", "데모엔드",   "대사연결모드", "시네마틱모드",
};

}  // namespace

const char* CommandKeywordText(CommandKeyword keyword) {
    int i = static_cast<int>(keyword);
    return i >= 0 && i < kCommandKeywordCount ? kKeywords[i] : "";
}

CommandKeyword FindCommandKeyword(std::string_view keyword) {
    // Nothing is trimmed, so a keyword followed by a space ends up Unknown.
    for (int i = 0; i < kCommandKeywordCount; ++i)
        if (keyword == kKeywords[i]) return static_cast<CommandKeyword>(i);
    return CommandKeyword::Unknown;
}

ScriptCommand ParseScriptCommand(std::string_view text) {
    ScriptCommand c;
    // Either parenthesis ends the keyword, and the next one ends the arguments: "거리(1/2)x" gives
    // 거리 with "1" and "2", and the x is dropped.
    size_t open = text.find_first_of("()");
    c.hasParenthesis = open != std::string_view::npos;
    c.keyword = std::string(text.substr(0, open));
    c.id = FindCommandKeyword(c.keyword);
    if (!c.hasParenthesis) return c;
    std::string_view rest = text.substr(open + 1);
    std::string_view argumentText = rest.substr(0, rest.find_first_of("()"));
    c.args = SplitFields(argumentText, '/');
    return c;
}

int ArgumentsRead(CommandKeyword keyword) {
    switch (keyword) {
        case CommandKeyword::Transition:
        case CommandKeyword::DrawCharacter:
        case CommandKeyword::ShakeHorizontal:
        case CommandKeyword::ShakeVertical: return 3;
        case CommandKeyword::MoveCharacter:
        case CommandKeyword::PhoneMessage:
        case CommandKeyword::Emoticon: return 2;
        default: return 1;
    }
}

int CommandInt(std::string_view text) { return ParseInt(text).value_or(0); }

float CommandFloat(std::string_view text) {
    std::string t = Trim(text);
    std::string_view s = t;
    bool negative = false;
    // The sign is taken off by hand because from_chars rejects a leading '+'.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Only plain decimals: no "inf", "nan", hex or a second sign.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return 0;
    float value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Trailing characters or overflow discard the whole number: "1.5x" and "1e99" both give 0,
    // while "1e3" gives 1000.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}

}  // namespace game
