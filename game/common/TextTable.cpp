/*
 * Splits text tables and reads integers from them, with SplitLines and FieldOf both built on
 * SplitFields, which copies the pieces without trimming.
 */
#include "game/common/TextTable.h"

#include <charconv>

namespace game {

std::vector<std::string> SplitLines(std::string_view text) { return SplitFields(text, '\n'); }

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t end = line.find(separator, start);
        // The piece after the last separator is added even when empty: "a,,b" gives three fields,
        // "a," two, and empty text one empty field.
        fields.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

std::string Trim(std::string_view text) {
    const char* ws = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(ws);
    return std::string(text.substr(first, last - first + 1));
}

std::optional<int> ParseInt(std::string_view text) {
    std::string t = Trim(text);
    std::string_view s = t;
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || (s.size() < t.size() && s[0] == '-')) return std::nullopt;  // "+-5" is no number
    int value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" leaves p short of the end
    // and gives none, as does overflow through ec.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return value;
}

std::string FieldOf(std::string_view line, size_t index) {
    auto fields = SplitFields(line);
    return index < fields.size() ? fields[index] : std::string();
}

}  // namespace game
