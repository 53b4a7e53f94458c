/*
 * Turns marked-up text into runs of one colour each, in reading order. ParseRichText scans from
 * left to right, gathering characters until a valid tag changes the colour, then passes them to
 * Append under the colour that held so far. A stack of colours lets tags nest.
 */
#include "engine/render/RichText.h"

#include <cctype>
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
    // Each step reads the two digits after position i, so i = 0, 2, 4 and, with nine characters, 6
    // fill red, green, blue and alpha. "#FF8000" gives 1, 128/255 and 0, with alpha left at 1.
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

// Extends the last run when the colours match, so "a<color=red></color>b" ends as the single run
// "ab".
void Append(std::vector<TextRun>& runs, const std::string& text, Color c) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == c) {
        runs.back().text += text;
        return;
    }
    runs.push_back({text, c});
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom, as a closing tag pops only above it, so back() is
    // always valid.
    std::vector<Color> stack{base};
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
                    if (auto c = ParseColorName(value)) {
                        Append(runs, pending, stack.back());
                        pending.clear();
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    Append(runs, pending, stack.back());
                    pending.clear();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that opened no valid tag lands here too. Scanning resumes right after it, so
        // "<<color=red>" still opens red behind a literal '<'.
        pending += text[i];
        ++i;
    }
    Append(runs, pending, stack.back());
    return runs;
}

}  // namespace engine
