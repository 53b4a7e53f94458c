/*
 * Cuts a UTF-8 sentence into the pieces a typewriter appends one by one, and can join them back
 * into the finished text.
 */
#include "game/scenario/TypingSteps.h"

#include <algorithm>

#include "engine/core/RichText.h"

namespace game {

std::vector<TypingStep> TypingSteps(const std::string& sentence) {
    std::vector<TypingStep> steps;
    for (size_t i = 0; i < sentence.size();) {
        if (size_t tag = engine::ColorTagLength(sentence, i)) {
            steps.push_back({sentence.substr(i, tag), 0, false});
            i += tag;
            continue;
        }
        // Clamped to the bytes left, so a character cut short at the end stays within the
        // sentence.
        size_t length = std::min(engine::Utf8Length(static_cast<unsigned char>(sentence[i])), sentence.size() - i);
        char c = sentence[i];
        // "a/#" gives three steps of one wait each: "a", a line break and ", " as a single piece.
        if (c == '/') steps.push_back({"\n", 1, true});
        else if (c == '#') steps.push_back({", ", 1, false});
        else steps.push_back({sentence.substr(i, length), length == 4 ? 2 : 1, false});
        i += length;
    }
    return steps;
}

std::string TypedText(const std::vector<TypingStep>& steps) {
    std::string text;
    for (auto& s : steps) text += s.text;
    return text;
}

}  // namespace game
