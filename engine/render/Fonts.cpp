#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/assets/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Widgets.h"
#include "engine/core/RichText.h"

namespace engine {
namespace {

struct Glyph {
    int face = -1;  // which font draws it; -1: none (the main font's box, if any)
    int advance = 0;
    bool rendered = false;
    GlyphImage image;
};

// One size and weight: the main font, the fallback, and every character met so far.
struct Face {
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Also at exit, when nobody called CloseAll.
    ~Face() {
        for (TTF_Font* font : fonts)
            if (font) TTF_CloseFont(font);
    }
    TTF_Font* fonts[2] = {nullptr, nullptr};
    int ascent[2] = {0, 0};
    int size = 0;
    bool bold = false;
    bool fallbackTried = false;  // the fallback is opened at the first character the main font lacks
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, int> kerning;  // by (previous << 32 | next)
};

std::map<std::pair<int, bool>, std::unique_ptr<Face>>& Open() {
    static std::map<std::pair<int, bool>, std::unique_ptr<Face>> faces;
    return faces;
}
std::set<std::string>& Told() {  // files already reported: one message each
    static std::set<std::string> told;
    return told;
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// Each face reads its file as FreeType asks for tables and outlines, so only what is
// drawn is ever held in memory; a file cut short or replaced while playing makes
// glyphs fail, never the game.
TTF_Font* OpenFromFile(const std::string& file, int size) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

bool HasInk(SDL_Surface* s) {
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!argb) return false;
    bool ink = false;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && !ink; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                    static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
        for (int x = 0; x < argb->w && !ink; ++x) ink = (row[x] >> 24) != 0;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return ink;
}

// A font cut short still opens: its outlines are read lazily, and come out without ink.
// Drawing a few characters it claims to have (the first and the last Hangul syllable
// among them) tells a whole file from a damaged one.
bool Draws(TTF_Font* font) {
    bool any = false;
    for (char32_t c : {U'A', U'0', U'\uAC00', U'\uD7A3'}) {
        if (!TTF_GlyphIsProvided32(font, c)) continue;
        any = true;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
        bool drawn = HasInk(s);
        if (s) SDL_FreeSurface(s);
        if (!drawn) return false;
    }
    return any;
}

// The first of the files that opens and draws; each file that does not is logged once.
TTF_Font* OpenFirst(std::initializer_list<const char*> names, int size) {
    for (const char* name : names) {
        std::string file = ResourceLoader::Root() + "/" + name;
        TTF_Font* font = OpenFromFile(file, size);
        if (font && Draws(font)) return font;
        if (font) TTF_CloseFont(font);
        if (Told().insert(file).second)
            Log(std::string(font ? "font damaged" : "font not found or unreadable") + ": " + file +
                "; another bundled font is used instead");
    }
    return nullptr;
}

void OpenFallback(Face& face) {
    face.fallbackTried = true;
    face.fonts[1] = face.bold ? OpenFirst({Fonts::kFallbackBold, Fonts::kFallback}, face.size)
                              : OpenFirst({Fonts::kFallback, Fonts::kFallbackBold}, face.size);
    if (face.fonts[1]) face.ascent[1] = TTF_FontAscent(face.fonts[1]);
}

Face* FaceAt(int size, bool bold) {
    if (size <= 0) return nullptr;
    auto key = std::make_pair(size, bold);
    auto it = Open().find(key);
    if (it != Open().end()) return it->second.get();
    auto face = std::make_unique<Face>();
    if (TTF_WasInit() || TTF_Init() == 0) {
        // The other weight of the same family first: it still draws Korean.
        face->size = size;
        face->bold = bold;
        face->fonts[0] = bold ? OpenFirst({Fonts::kBold, Fonts::kRegular}, size)
                              : OpenFirst({Fonts::kRegular, Fonts::kBold}, size);
        if (!face->fonts[0]) {
            OpenFallback(*face);
            std::swap(face->fonts[0], face->fonts[1]);  // the fallback alone still draws Latin
            std::swap(face->ascent[0], face->ascent[1]);
        }
        if (face->fonts[0]) face->ascent[0] = TTF_FontAscent(face->fonts[0]);
    }
    return Open().emplace(key, std::move(face)).first->second.get();
}

Glyph& GlyphOf(Face& face, char32_t c, int size) {
    auto it = face.glyphs.find(c);
    if (it != face.glyphs.end()) return it->second;
    Glyph g;
    if (!IsControl(c)) {
        if (face.fonts[0] && TTF_GlyphIsProvided32(face.fonts[0], c)) g.face = 0;
        if (g.face < 0 && !face.fallbackTried) OpenFallback(face);
        if (g.face < 0 && face.fonts[1] && TTF_GlyphIsProvided32(face.fonts[1], c)) g.face = 1;
        TTF_Font* font = face.fonts[std::max(g.face, 0)];
        int advance = 0;
        if (font && TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0) g.advance = advance;
        else if (!font) g.advance = c < 0x80 ? size / 2 : size;  // no font at all: an estimate
    }
    return face.glyphs.emplace(c, std::move(g)).first->second;
}

}  // namespace

TTF_Font* Fonts::Get(int size, bool bold) {
    Face* face = FaceAt(size, bold);
    return face ? face->fonts[0] : nullptr;
}

float Fonts::Advance(char32_t c, char32_t previous, int size, bool bold) {
    Face* face = FaceAt(size, bold);
    if (!face) return 0;
    Glyph& g = GlyphOf(*face, c, size);
    int advance = g.advance;
    if (previous && g.face >= 0) {
        uint64_t pair = (static_cast<uint64_t>(previous) << 32) | c;
        auto it = face->kerning.find(pair);
        if (it == face->kerning.end()) {
            Glyph& p = GlyphOf(*face, previous, size);
            int k = p.face == g.face ? TTF_GetFontKerningSizeGlyphs32(face->fonts[g.face], previous, c) : 0;
            it = face->kerning.emplace(pair, k).first;
        }
        advance += it->second;
    }
    return static_cast<float>(advance);
}

bool Fonts::Covers(char32_t c, bool bold) {
    if (IsControl(c)) return true;
    Face* face = FaceAt(16, bold);
    return face && GlyphOf(*face, c, 16).face >= 0;
}

const GlyphImage* Fonts::Image(char32_t c, int size, bool bold) {
    Face* face = FaceAt(size, bold);
    if (!face || IsControl(c) || c == ' ') return nullptr;
    Glyph& g = GlyphOf(*face, c, size);
    if (!g.rendered) {
        g.rendered = true;
        int index = std::max(g.face, 0);
        TTF_Font* font = face->fonts[index];
        SDL_Surface* s = font ? TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb && argb->w > 0 && argb->h > 0) {
            int minx = 0;
            TTF_GlyphMetrics32(font, c, &minx, nullptr, nullptr, nullptr, nullptr);
            // A glyph reaching left of its pen position is rendered shifted right by that much.
            g.image.left = std::min(minx, 0);
            // Fonts differ in ascent: every glyph sits on the main font's baseline.
            g.image.top = face->ascent[0] - face->ascent[index];
            g.image.width = argb->w;
            g.image.height = argb->h;
            g.image.alpha.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                            static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
                for (int x = 0; x < argb->w; ++x)
                    g.image.alpha[static_cast<size_t>(y) * static_cast<size_t>(argb->w) + static_cast<size_t>(x)] =
                        static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
        }
        if (argb) SDL_FreeSurface(argb);
        if (s) SDL_FreeSurface(s);
    }
    return g.image.alpha.empty() ? nullptr : &g.image;
}

float Fonts::LineWidth(const std::string& text, int size, bool bold) {
    float w = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        char32_t c = DecodeUtf8(text, i, len);
        w += Advance(c, previous, size, bold);
        previous = c;
        i += len;
    }
    return w;
}

int Fonts::LineHeight(int size, bool bold) {
    TTF_Font* font = Get(size, bold);
    return font ? TTF_FontLineSkip(font) : size;
}

int Fonts::Height(int size, bool bold) {
    TTF_Font* font = Get(size, bold);
    return font ? TTF_FontHeight(font) : size;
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
    Open().clear();
    Told().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine
