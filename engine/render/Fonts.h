#pragma once
// The bundled Korean font through SDL_ttf, opened once per size. Works without a
// window, so headless runs measure text exactly as the screen shows it.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    static constexpr const char* kRegular = "Fonts/NanumGothic.ttf";
    static constexpr const char* kBold = "Fonts/NanumGothicBold.ttf";

    // The font at a pixel size, or null (logged once) when the file is missing.
    static TTF_Font* Get(int size, bool bold);
    // Width of one line of plain text in canvas pixels.
    static float LineWidth(const std::string& text, int size, bool bold);
    static int LineHeight(int size, bool bold);
    // Makes every TextLabel measure with these fonts.
    static void InstallMeasurer();
    static void CloseAll();
};

}  // namespace engine
