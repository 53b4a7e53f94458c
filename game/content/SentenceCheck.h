#pragma once
// Scenario sentences measured the way the game shows them: typed into the game scene's
// dialogue or cinematic label (as the line's cinematic and connect modes choose), with
// the bundled fonts at the labels' own sizes. Reports sentences that do not fit even
// at the smallest text size and characters that no bundled font draws.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Widgets.h"

namespace game {

class SentenceCheck {
public:
    // Takes the labels from the first layout whose DialogueManager names them.
    void ReadLayout(const nlohmann::json& layout);
    // Measures with the fonts of this content folder; false (and no checks) without them.
    bool UseFonts(const std::string& contentFolder);
    void Finish();

    // A scenario file starts: the modes start off.
    void StartFile();
    // One line: its command (applied first, as the game does) and its sentence.
    std::vector<std::string> Line(const std::string& sentence, const std::string& command);
    // Characters of a text (tags removed) that no bundled font draws, once each.
    std::vector<std::string> Uncovered(const std::string& text, bool bold) const;

private:
    struct Label {
        bool found = false;
        std::string name;
        float width = 0, height = 0;
        engine::TextLabel text;
    };
    Label dialogue_, cinematic_;
    bool fonts_ = false;
    std::string previousRoot_;
    bool cinematic_mode_ = false, connect_ = false;
    std::string shown_;  // what the target label holds before the sentence (connect mode)
};

}  // namespace game
