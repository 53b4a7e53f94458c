#pragma once
// The bundled fonts through SDL_ttf, opened once per size: the Korean font first and a
// fallback font for the characters it lacks, chosen per character. Each character's
// advance (and its kerning after the previous one) is measured once per font and size,
// and its image rendered once, so layout and drawing agree to the pixel. Works without
// a window, so headless runs measure text exactly as the screen shows it.
#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A character's coverage (0..255), placed relative to the pen position on the line's
// top edge (the main font's top).
struct GlyphImage {
    int left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

class Fonts {
public:
    static constexpr const char* kRegular = "Fonts/NanumGothic.ttf";
    static constexpr const char* kBold = "Fonts/NanumGothicBold.ttf";
    static constexpr const char* kFallback = "Fonts/DejaVuSans.ttf";
    static constexpr const char* kFallbackBold = "Fonts/DejaVuSans-Bold.ttf";

    // The main font at a pixel size, or null (logged once) when no font file opens.
    static TTF_Font* Get(int size, bool bold);
    // Advance of `c` in pixels, kerning after `previous` (0: none) included.
    static float Advance(char32_t c, char32_t previous, int size, bool bold);
    // Whether some bundled font draws the character (control characters count as drawn).
    static bool Covers(char32_t c, bool bold);
    // The character's image, or null for one that shows nothing.
    static const GlyphImage* Image(char32_t c, int size, bool bold);
    // Width of one line of plain text in canvas pixels.
    static float LineWidth(const std::string& text, int size, bool bold);
    // Distance between lines the font suggests, and the height of one line of glyphs.
    static int LineHeight(int size, bool bold);
    static int Height(int size, bool bold);
    // Makes every TextLabel measure with these fonts.
    static void InstallMeasurer();
    static void CloseAll();
};

}  // namespace engine
