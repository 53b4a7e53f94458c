#pragma once
// Breaking a label's text into lines, for the renderer and for anyone who needs to
// know how much room a text takes. Advances come from Fonts, measured once per
// character, font and size, so a layout is one pass over the text and matches the
// screen to the pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Widgets.h"
#include "engine/core/RichText.h"

namespace engine {

struct LaidOutGlyph {
    char32_t code = 0;
    uint32_t index = 0;  // position among the text's characters (tags removed)
    float x = 0;         // pen position inside the line
    float advance = 0;
    Color color;
};

struct LaidOutLine {
    std::vector<TextRun> runs;         // the line's pieces with their colours, tags removed
    std::vector<LaidOutGlyph> glyphs;  // every character of the line, in order
    std::string text;                  // the line as plain text
    float width = 0;                   // in canvas pixels
    float x = 0;                       // left edge of the line inside the box, after alignment
    float y = 0;                       // top edge of the line inside the box
};

struct TextBlock {
    std::vector<LaidOutLine> lines;
    float lineAdvance = 0;  // distance between the tops of two lines
    float width = 0;        // the widest line
    float height = 0;       // lines × lineAdvance
    int fontSize = 0;       // the size laid out at (smaller than asked when shrunk to fit)
    bool cut = false;       // lines past the height limit were left out
    size_t characters = 0;  // characters of the whole text, tags removed
};

// Lays out coloured runs in a box `maxWidth` wide (≤ 0: no wrapping). Lines break at
// explicit line feeds and, when too long, at spaces; a word is split between its
// letters only when it alone is wider than the box. The space at a break is dropped.
// Without a width, centred lines centre on the box's position and right-aligned ones end there.
// With `maxHeight` > 0, lines stop (and `cut` is set) once more would not fit; one line always stays.
TextBlock LayOutText(const std::vector<TextRun>& runs, float maxWidth, int fontSize, bool bold, float lineSpacing,
                     TextAlign align, float maxHeight = 0);

// The smallest size text is shrunk to when it does not fit: still readable on a phone.
int ShrinkFloor(int fontSize);
// As LayOutText, but text taller than `maxHeight` is laid out smaller, down to
// ShrinkFloor(fontSize); what does not fit even then is cut.
TextBlock FitText(const std::vector<TextRun>& runs, float maxWidth, float maxHeight, int fontSize, bool bold,
                  float lineSpacing, TextAlign align);
// A label's layout source (its typing target while typing) fitted in its box
// (height ≤ 0: no fitting).
TextBlock LayOutLabel(const TextLabel& label, float width, float height = 0);

}  // namespace engine
