#pragma once
// Breaking a label's text into lines, for the renderer and for anyone who needs to
// know how much room a text takes. Widths come from Fonts, so they match the screen.
#include <string>
#include <vector>

#include "engine/core/Widgets.h"

namespace engine {

struct LaidOutLine {
    std::vector<TextRun> runs;  // the line's pieces with their colours, tags removed
    std::string text;           // the line as plain text
    float width = 0;            // in canvas pixels
    float x = 0;                // left edge of the line inside the box, after alignment
    float y = 0;                // top edge of the line inside the box
};

struct TextBlock {
    std::vector<LaidOutLine> lines;
    float lineAdvance = 0;  // distance between the tops of two lines
    float width = 0;        // the widest line
    float height = 0;       // from the top of the first line to the bottom of the last
};

// Lays out coloured runs in a box `maxWidth` wide (≤ 0: no wrapping). Lines break at
// explicit line feeds and, when too long, at spaces; a word is split between its
// letters only when it alone is wider than the box. The space at a break is dropped.
// Without a width, centred lines centre on the box's position and right-aligned ones end there.
TextBlock LayOutText(const std::vector<TextRun>& runs, float maxWidth, int fontSize, bool bold,
                     float lineSpacing, TextAlign align);
// The same for a label, in its own width.
TextBlock LayOutLabel(const TextLabel& label, float width);

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t Utf8Length(unsigned char lead);

}  // namespace engine
