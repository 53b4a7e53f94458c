/*
 * Splits tagged text into runs of one colour and steps through UTF-8. ParseRichText asks
 * ColorTagLength at each byte whether a valid tag starts there; if so it closes the pending run
 * and changes a stack of colours, otherwise the byte joins the pending text. Both use
 * ParseColorName, so a tag accepted by the first always yields a colour in the second.
 */
#include "engine/core/RichText.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <optional>

#include "engine/core/Widgets.h"

namespace engine {

std::optional<Color> ParseColorName(const std::string& value) {
    static const std::pair<const char*, Color> named[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& [name, c] : named)
        if (value == name) return c;
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    // Each pass reads the two digits after index i, so seven characters fill red, green and blue
    // and leave alpha at 1. "#FF8000" gives 255, 128 and 0, each then divided by 255.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        int v = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i + k])));
            int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1);
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        parts[i / 2] = static_cast<float>(v) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

namespace {

void Append(std::vector<TextRun>& runs, const std::string& text, Color c) {
    if (text.empty()) return;
    // Neighbouring pieces of equal colour are merged, so a tag that changes nothing does not split
    // a run.
    if (!runs.empty() && runs.back().color == c) {
        runs.back().text += text;
        return;
    }
    runs.push_back({text, c});
}

}  // namespace

size_t ColorTagLength(const std::string& text, size_t at) {
    if (at >= text.size() || text[at] != '<') return 0;
    size_t close = text.find('>', at);
    if (close == std::string::npos) return 0;
    std::string_view tag(text.data() + at + 1, close - at - 1);
    if (tag == "/color") return close - at + 1;
    if (tag.substr(0, 6) != "color=") return 0;
    std::string value(tag.substr(6));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return ParseColorName(value) ? close - at + 1 : 0;
}

std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (size_t n = ColorTagLength(text, i)) {
            bool closing = text[i + 1] == '/';
            // The base colour at the bottom of the stack is never popped. An unmatched close falls
            // through to the literal path, which adds its '<' and then the rest byte by byte.
            if (!closing || stack.size() > 1) {  // a close without an open stays literal
                Append(runs, pending, stack.back());
                pending.clear();
                if (closing) {
                    stack.pop_back();
                } else {
                    // "<color=" takes 7 characters and '>' one more: for "<color=red>" n is 11, so
                    // 3 characters are taken from i + 7.
                    std::string value = text.substr(i + 7, n - 8);
                    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
                    stack.push_back(*ParseColorName(value));
                }
                i += n;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    Append(runs, pending, stack.back());
    return runs;
}

size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}

// The caller must keep at + length within the text. A length that was clamped at the end no longer
// matches the lead byte and gives U+FFFD.
char32_t DecodeUtf8(const std::string& text, size_t at, size_t length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    if (length == 1) return byte(0) < 0x80 ? byte(0) : 0xFFFD;
    if (length != Utf8Length(byte(0))) return 0xFFFD;  // cut short by the end of the text
    // The mask drops the length bits of the lead byte. For E2 82 AC it keeps 2, and adding six
    // bits from each later byte gives 0x82, then 0x20AC.
    char32_t c = byte(0) & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(k) & 0x3F);
    }
    return c;
}

size_t CountCharacters(const std::string& text) {
    size_t n = 0;
    // The step is clamped to the bytes left, so a sequence cut off at the end counts as one
    // character.
    for (size_t i = 0; i < text.size(); ++n) i += std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    return n;
}

}  // namespace engine
