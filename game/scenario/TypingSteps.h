#pragma once
// A scenario sentence as the typewriter shows it, one step per character: '/' is a line
// break and '#' stands for ", "; a well-formed colour tag is one step of its own that
// costs no wait, and the two markers inside it keep their literal meaning.
#include <string>
#include <vector>

namespace game {

struct TypingStep {
    std::string text;  // what the step appends to the label
    int waits = 1;     // typing-speed waits after it: one per UTF-16 unit, none for a tag
    bool lineBreak = false;
};

std::vector<TypingStep> TypingSteps(const std::string& sentence);
// The sentence as it reads once typed: all the steps' text.
std::string TypedText(const std::vector<TypingStep>& steps);

}  // namespace game
