#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Widgets.h"

namespace engine {
namespace {
std::map<std::pair<int, bool>, TTF_Font*>& Open() {
    static std::map<std::pair<int, bool>, TTF_Font*> fonts;
    return fonts;
}
bool g_warned = false;

// Without the font file, widths are estimated (Hangul a square, Latin half of one).
float Estimate(const std::string& text, int size) {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += len == 1 ? size * 0.5f : size * 1.0f;
        i += static_cast<size_t>(len);
    }
    return w;
}
}  // namespace

TTF_Font* Fonts::Get(int size, bool bold) {
    if (size <= 0) return nullptr;
    auto key = std::make_pair(size, bold);
    auto it = Open().find(key);
    if (it != Open().end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    std::string file = ResourceLoader::Root() + "/" + (bold ? kBold : kRegular);
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font && bold) font = TTF_OpenFont((ResourceLoader::Root() + "/" + kRegular).c_str(), size);
    if (!font && !g_warned) {
        g_warned = true;
        Log("font not found: " + file);
    }
    Open()[key] = font;
    return font;
}

float Fonts::LineWidth(const std::string& text, int size, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* font = Get(size, bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return Estimate(text, size);
    return static_cast<float>(w);
}

int Fonts::LineHeight(int size, bool bold) {
    TTF_Font* font = Get(size, bold);
    return font ? TTF_FontLineSkip(font) : size;
}

void Fonts::InstallMeasurer() {
    TextLabel::SetMeasurer([](const std::string& text, int size, bool bold) {
        // The natural width is that of the widest explicit line.
        float widest = 0;
        size_t start = 0;
        while (true) {
            size_t end = text.find('\n', start);
            widest = std::max(widest, LineWidth(text.substr(start, end - start), size, bold));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return widest;
    });
}

void Fonts::CloseAll() {
    for (auto& [key, font] : Open())
        if (font) TTF_CloseFont(font);
    Open().clear();
    g_warned = false;
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine
