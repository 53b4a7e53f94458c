// Drawing the scene tree offscreen, text layout, the text cache and the letterbox.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/ResourceLoader.h"

#include <cstring>
#include <filesystem>

#include "engine/core/Geometry.h"
#include "engine/render/Fonts.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextLayout.h"
#include "game/GameRegistry.h"
#include "game/scenario/TypingSteps.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

std::string RenderFixture() { return std::string(BOMNAL_TEST_FIXTURES) + "/render"; }

struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

bool Near(Pixel p, Pixel q, int tolerance = 3) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

const Pixel kBlue{40, 60, 200};

// The box around every pixel in the region that is not the background.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
};
Box InkBox(SDL_Surface* s, Rect region, bool (*ink)(Pixel)) {
    Box b;
    for (int y = std::max(0, int(region.y)); y < std::min(s->h, int(region.y + region.h)); ++y)
        for (int x = std::max(0, int(region.x)); x < std::min(s->w, int(region.x + region.w)); ++x)
            if (ink(At(s, x, y))) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}
bool NotBlue(Pixel p) { return !Near(p, kBlue, 24); }
bool Reddish(Pixel p) { return p.r > 150 && p.g < 90 && p.b < 150; }
bool Greenish(Pixel p) { return p.g > 90 && p.r < 80 && p.b < 150; }
bool Whitish(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 220; }

// Rows of the region that hold ink, grouped into bands (one per text line).
int InkBands(SDL_Surface* s, Rect region) {
    int bands = 0;
    bool inBand = false;
    for (int y = int(region.y); y < int(region.y + region.h); ++y) {
        bool ink = false;
        for (int x = int(region.x); x < int(region.x + region.w) && !ink; ++x) ink = NotBlue(At(s, x, y));
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

class RenderFrame : public ::testing::Test {
protected:
    test::TestApp app{RenderFixture()};
    void SetUp() override { ASSERT_TRUE(app.Load("Frame")); }
    SceneObject& Obj(const char* name) { return *app.scene().FindPath(name); }
};

}  // namespace

TEST_F(RenderFrame, ImagesGroupAlphaMasksAndOrder) {
    SDL_Surface* s = RenderOffscreen(app.scene());
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 1920);
    ASSERT_EQ(s->h, 1080);
    EXPECT_TRUE(Near(At(s, 5, 5), kBlue));
    EXPECT_TRUE(Near(At(s, 1915, 1075), kBlue));
    // Yellow at half group alpha over blue.
    Pixel half{(255 + 40) / 2, (255 + 60) / 2, (0 + 200) / 2};
    EXPECT_TRUE(Near(At(s, 360, 290), half, 4));
    EXPECT_TRUE(Near(At(s, 161, 141), half, 4));
    EXPECT_TRUE(Near(At(s, 158, 290), kBlue));
    // The red box is clipped to its parent's mask rectangle (1460..1660 × 190..390).
    EXPECT_TRUE(Near(At(s, 1560, 290), {255, 0, 0}));
    EXPECT_TRUE(Near(At(s, 1462, 192), {255, 0, 0}));
    EXPECT_TRUE(Near(At(s, 1400, 290), kBlue));
    EXPECT_TRUE(Near(At(s, 1560, 450), kBlue));

    // A later sibling covers an earlier one; hiding it uncovers what lies beneath.
    Obj("Window").localPosition = {-600, 250, 0};
    s = RenderOffscreen(app.scene());
    EXPECT_TRUE(Near(At(s, 360, 290), {255, 0, 0}));
    Obj("Window").SetActive(false);
    s = RenderOffscreen(app.scene());
    EXPECT_TRUE(Near(At(s, 360, 290), half, 4));
}

TEST_F(RenderFrame, AnImageWithoutASpriteDrawsNothingUnlessItAsksForABox) {
    // A full-screen image whose sprite failed to load must not hide the stage behind it.
    SceneObject& missing = *app.scene().Root().AddChild("Missing");
    missing.size = {1920, 1080};
    missing.AddComponent<Image>()->sprite = nullptr;
    SDL_Surface* s = RenderOffscreen(app.scene());
    ASSERT_TRUE(s);
    EXPECT_TRUE(Near(At(s, 5, 5), kBlue));
    EXPECT_TRUE(Near(At(s, 1560, 290), {255, 0, 0}));
    // The same image asking for a box covers everything in its colour.
    Image& img = *missing.GetComponent<Image>();
    img.box = true;
    img.color = {0, 0, 0, 1};
    s = RenderOffscreen(app.scene());
    EXPECT_TRUE(Near(At(s, 5, 5), {0, 0, 0}));
    EXPECT_TRUE(Near(At(s, 1560, 290), {0, 0, 0}));
}

TEST_F(RenderFrame, KoreanLabelWrapsInsideItsBox) {
    SDL_Surface* s = RenderOffscreen(app.scene());
    ASSERT_TRUE(s);
    auto* label = Obj("Wrap").GetComponent<TextLabel>();
    Rect box = CanvasRect(Obj("Wrap"));  // 260..860 × 590..790
    TextBlock block = LayOutLabel(*label, box.w);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.lines[0].text, "가나다라 마바사아 자차카타");
    EXPECT_EQ(block.lines[1].text, "파하가나 다라마바사");

    // Ink only inside the label's box, starting at its left edge, in one band per line.
    Rect around{box.x - 40, box.y - 40, box.w + 80, box.h + 80};
    Box ink = InkBox(s, around, NotBlue);
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.x0, box.x, 6);
    EXPECT_LE(ink.x1, box.x + box.w);
    EXPECT_GE(ink.y0, box.y);
    EXPECT_NEAR(ink.x1 - ink.x0, block.width, 6);
    EXPECT_LE(ink.y1, box.y + block.height + 4);
    EXPECT_EQ(InkBands(s, around), 2);
}

TEST_F(RenderFrame, RichTextRunsKeepTheirColours) {
    SDL_Surface* s = RenderOffscreen(app.scene());
    ASSERT_TRUE(s);
    auto* label = Obj("Rich").GetComponent<TextLabel>();
    Rect box = CanvasRect(Obj("Rich"));
    float red = Fonts::LineWidth("빨강빨강", label->fontSize, false);
    float plain = Fonts::LineWidth("빨강빨강 보통 ", label->fontSize, false);
    float all = Fonts::LineWidth(label->PlainText(), label->fontSize, false);
    EXPECT_NEAR(label->PreferredWidth(), all, 0.5);
    Rect band{box.x - 10, box.y - 10, all + 20, box.h + 20};
    Box r = InkBox(s, band, Reddish);
    Box w = InkBox(s, band, Whitish);
    Box g = InkBox(s, band, Greenish);
    ASSERT_FALSE(r.Empty() || w.Empty() || g.Empty());
    EXPECT_NEAR(r.x0, box.x, 6);
    EXPECT_LT(r.x1, box.x + red + 2);
    EXPECT_GT(w.x0, r.x1);
    EXPECT_LT(w.x1, g.x0);
    EXPECT_GE(g.x0, box.x + plain - 2);
    EXPECT_NEAR(g.x1, box.x + all, 6);
}

TEST_F(RenderFrame, TextIsRenderedAgainOnlyWhenItChanges) {
    Renderer* r = OffscreenRenderer();
    ASSERT_TRUE(r);
    r->Clear();
    auto* label = Obj("Wrap").GetComponent<TextLabel>();
    struct Case {
        const char* what;
        std::function<void()> change;
        int renders;
    } cases[] = {
        {"first frame", [] {}, 2},
        {"nothing", [] {}, 0},
        {"alpha only", [&] { label->color.a = 0.5f; }, 0},
        {"position", [&] { Obj("Wrap").localPosition.x += 10; }, 0},
        {"text", [&] { label->SetText("다른 글"); }, 1},
        {"width", [&] { Obj("Wrap").size.x = 500; }, 1},
        {"size", [&] { label->fontSize = 30; }, 1},
        {"alignment", [&] { label->align = TextAlign::Right; }, 1},
    };
    for (auto& c : cases) {
        c.change();
        RenderOffscreen(app.scene());
        EXPECT_EQ(r->Stats().textRenders, c.renders) << c.what;
    }
}

TEST_F(RenderFrame, ImagesWhollyOutsideTheCanvasAreNeitherDrawnNorDecoded) {
    Renderer* r = OffscreenRenderer();
    ASSERT_TRUE(r);
    r->Clear();
    RenderOffscreen(app.scene());
    SceneObject& parked = *app.scene().Root().AddChild("Parked");
    parked.size = {64, 32};  // the image's own size: no resampled copy
    parked.AddComponent<Image>()->sprite = ResourceLoader::LoadSprite("Sprites/gradient");
    struct Case {
        float x;
        int loads;
    };
    // Parked like a wipe panel, then just touching the right edge, then one pixel inside.
    for (Case c : {Case{4000, 0}, {-4000, 0}, {992, 0}, {991, 1}}) {
        parked.localPosition = {c.x, 0, 0};
        RenderOffscreen(app.scene());
        EXPECT_EQ(r->Stats().textureLoads, c.loads) << c.x;
    }
    // Quiet frames decode a parked image ahead on a worker, so the frame it slides in decodes
    // nothing; and one that slides in while still decoding is awaited, not decoded twice.
    for (bool finished : {true, false}) {
        r->Clear();
        parked.localPosition = {4000, 0, 0};
        RenderOffscreen(app.scene());
        auto items = Renderer::Collect(app.scene());
        EXPECT_TRUE(r->DecodeOneParked(items));
        if (finished) {
            r->FinishParked();
            EXPECT_FALSE(r->DecodeOneParked(items)) << "nothing else is parked";
        }
        parked.localPosition = {0, 0, 0};
        RenderOffscreen(app.scene());
        EXPECT_EQ(r->Stats().textureLoads, finished ? 0 : 1) << finished;
        EXPECT_EQ(r->ImageBytes(), 64u * 32u * 4u) << finished;
    }
    // Parks a picture and lets quiet frames decode it ahead, to the end.
    auto parkAndDecodeAhead = [&](const char* sprite) {
        r->Clear();
        parked.GetComponent<Image>()->sprite = ResourceLoader::LoadSprite(sprite);
        parked.localPosition = {4000, 0, 0};
        RenderOffscreen(app.scene());
        EXPECT_TRUE(r->DecodeOneParked(Renderer::Collect(app.scene()))) << sprite;
        r->FinishParked();
    };
    // A parked palette image waits as its indices, holding no texture, until it comes in.
    parkAndDecodeAhead("Sprites/palette");
    EXPECT_EQ(r->ImageBytes(), 0u);
    EXPECT_EQ(r->KeptBytes(), 64u * 32u);
    parked.localPosition = {0, 0, 0};
    SDL_Surface* shown = RenderOffscreen(app.scene());
    EXPECT_EQ(r->Stats().textureLoads, 0);
    EXPECT_EQ(r->KeptBytes(), 0u);
    EXPECT_TRUE(Near(At(shown, 960 - 32 + 2, 540), {255, 0, 0})) << "its colours as decoded";
    // A parked one of a single colour (a wipe's black) keeps nothing: it is drawn as a fill.
    parkAndDecodeAhead("Sprites/night");
    EXPECT_EQ(r->KeptBytes() + r->ImageBytes(), 0u);
    parked.localPosition = {0, 0, 0};
    shown = RenderOffscreen(app.scene());
    EXPECT_EQ(r->Stats().textureLoads, 0);
    EXPECT_TRUE(Near(At(shown, 960, 540), {20, 20, 60}));
    parked.GetComponent<Image>()->sprite = ResourceLoader::LoadSprite("Sprites/gradient");
    // A parked image that changes on disk while decoding is decoded again when drawn.
    r->Clear();
    parked.localPosition = {4000, 0, 0};
    RenderOffscreen(app.scene());
    EXPECT_TRUE(r->DecodeOneParked(Renderer::Collect(app.scene())));
    r->Forget(parked.GetComponent<Image>()->sprite->file);
    r->FinishParked();
    parked.localPosition = {0, 0, 0};
    RenderOffscreen(app.scene());
    EXPECT_EQ(r->Stats().textureLoads, 1);
}

// A mostly clear image keeps only its inked part as a texture, and draws it where it
// lies in the whole image at its own size, resampled, and scaled while drawing.
TEST_F(RenderFrame, AMostlyClearImageHoldsOnlyItsInkAndDrawsItInPlace) {
    Renderer* r = OffscreenRenderer();
    ASSERT_TRUE(r);
    r->Clear();
    Obj("Half").SetActive(false);
    // 200 x 100, clear but for a red block at 150..169 x 60..69.
    SceneObject& spot = *app.scene().Root().AddChild("Spot");
    spot.AddComponent<Image>()->sprite = ResourceLoader::LoadSprite("Sprites/spot");
    struct Case {
        float w, h;
    };
    // The own size; twice the size (a resampled copy); then sizes that keep changing, which
    // are scaled while drawing.
    for (Case c : {Case{200, 100}, {400, 200}, {300, 150}, {250, 125}, {220, 110}, {360, 180}, {500, 250}}) {
        spot.size = {c.w, c.h};
        SDL_Surface* s = RenderOffscreen(app.scene());
        ASSERT_TRUE(s);
        const float sx = c.w / 200, sy = c.h / 100;
        const float left = 960 - c.w / 2, top = 540 - c.h / 2;
        Box red = InkBox(s, {left, top, c.w, c.h}, Reddish);
        ASSERT_FALSE(red.Empty()) << c.w;
        EXPECT_NEAR(red.x0, left + 150 * sx, 1.5) << c.w;
        EXPECT_NEAR(red.x1, left + 170 * sx - 1, 1.5) << c.w;
        EXPECT_NEAR(red.y0, top + 60 * sy, 1.5) << c.w;
        EXPECT_NEAR(red.y1, top + 70 * sy - 1, 1.5) << c.w;
        EXPECT_TRUE(Near(At(s, static_cast<int>(left + 20), static_cast<int>(top + 20)), At(s, 5, 5))) << c.w;
    }
    // The red block and a pixel round it: 22 x 12, not 200 x 100 (plus the resampled copies).
    r->Clear();
    spot.size = {200, 100};
    RenderOffscreen(app.scene());
    EXPECT_EQ(r->ImageBytes(), 22u * 12u * 4u);
}

// A palette image kept as its indices comes out as the whole decode does; other images
// are not kept that way, and a damaged file says why.
TEST(PngFile, APaletteImageKeptIndexedExpandsToTheFullDecode) {
    const std::string sprites = RenderFixture() + "/Sprites/";
    IndexedPixels indexed;
    Pixels whole;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(sprites + "palette.png", indexed, error)) << error;
    ASSERT_TRUE(ReadPng(sprites + "palette.png", whole, error)) << error;
    Pixels expanded = indexed.Expand();
    ASSERT_EQ(expanded.width, whole.width);
    ASSERT_EQ(expanded.height, whole.height);
    EXPECT_EQ(std::memcmp(expanded.data.get(), whole.data.get(), size_t(whole.width) * whole.height * 4), 0);
    // Red, half-clear green, blue, clear: as the palette and its transparency say.
    EXPECT_EQ(whole.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(whole.At(16, 0) >> 24, 128u);
    EXPECT_EQ(whole.At(48, 5) >> 24, 0u);

    error.clear();
    EXPECT_FALSE(ReadIndexedPng(sprites + "spot.png", indexed, error));
    EXPECT_TRUE(error.empty()) << "no palette is not a fault";
    EXPECT_FALSE(ReadIndexedPng(RenderFixture() + "/Scenes/Frame.json", indexed, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderFrame, BeyondTheBudgetTheLeastRecentlyDrawnImagesGoFirst) {
    Renderer* r = OffscreenRenderer();
    ASSERT_TRUE(r);
    r->Clear();
    Obj("Half").SetActive(false);
    SceneObject* images[2];
    const char* sprites[2] = {"Sprites/gradient", "Sprites/stripes"};
    for (int i = 0; i < 2; ++i) {
        images[i] = app.scene().Root().AddChild(sprites[i]);
        images[i]->size = {64, 32};
        images[i]->localPosition = {-300.0f + 200.0f * static_cast<float>(i), 300, 0};
        images[i]->AddComponent<Image>()->sprite = ResourceLoader::LoadSprite(sprites[i]);
    }
    RenderOffscreen(app.scene());
    const size_t one = 64u * 32u * 4u;
    // The one-colour background is drawn as a fill and holds no pixels.
    ASSERT_EQ(r->ImageBytes(), 2 * one);
    images[0]->SetActive(false);
    RenderOffscreen(app.scene());
    r->KeepImagesWithin(2 * one);
    EXPECT_EQ(r->ImageBytes(), 2 * one) << "within the budget nothing goes";
    r->KeepImagesWithin(0);
    EXPECT_EQ(r->ImageBytes(), one) << "the image not drawn goes; what this frame drew stays, even over the budget";
    // Drawn again, it is decoded again.
    images[0]->SetActive(true);
    RenderOffscreen(app.scene());
    EXPECT_EQ(r->Stats().textureLoads, 1);
}

TEST_F(RenderFrame, DigestChangesOnlyWithWhatIsSeen) {
    Renderer* r = OffscreenRenderer();
    ASSERT_TRUE(r);
    uint64_t before = r->Digest(Renderer::Collect(app.scene()));
    EXPECT_EQ(r->Digest(Renderer::Collect(app.scene())), before);
    app.Step(3);  // frames pass, nothing moves
    EXPECT_EQ(r->Digest(Renderer::Collect(app.scene())), before);
    Obj("Half").GetComponent<Group>()->alpha = 0.4f;
    EXPECT_NE(r->Digest(Renderer::Collect(app.scene())), before);
    Obj("Half").GetComponent<Group>()->alpha = 0.5f;
    EXPECT_EQ(r->Digest(Renderer::Collect(app.scene())), before);
    Obj("Rich").GetComponent<TextLabel>()->SetText("바뀜");
    EXPECT_NE(r->Digest(Renderer::Collect(app.scene())), before);
}

TEST_F(RenderFrame, ScreenshotsAreWrittenRepeatedly) {
    std::string folder = test::FreshFolder("shot");
    for (int i = 0; i < 2; ++i) {
        std::string file = folder + "/shot" + std::to_string(i) + ".png";
        Obj("Half").GetComponent<Group>()->alpha = i == 0 ? 0.5f : 1.0f;
        ASSERT_TRUE(SaveScreenshot(app.scene(), file));
        Pixels png;
        std::string error;
        ASSERT_TRUE(ReadPng(file, png, error)) << error;
        EXPECT_EQ(png.width, 1920);
        EXPECT_EQ(png.height, 1080);
        uint32_t p = png.Row(290)[360];
        EXPECT_EQ(p >> 24, 0xFFu) << "screenshots are opaque";
        Pixel expected = i == 0 ? Pixel{147, 157, 100} : Pixel{255, 255, 0};
        EXPECT_TRUE(Near({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}, expected, 4));
    }
    LogCapture log;
    EXPECT_FALSE(SaveScreenshot(app.scene(), folder + "/missing/folder/shot.png"));
    EXPECT_EQ(log.Lines().size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(TextLayout, BreaksKoreanAtSpacesAndKeepsLineFeeds) {
    test::TestApp app{RenderFixture()};
    const int size = 40;
    float syllable = Fonts::LineWidth("가", size, false);
    ASSERT_GT(syllable, 20);
    auto lines = [&](const std::string& text, float width) {
        std::vector<std::string> out;
        for (auto& l : LayOutText({{text, {1, 1, 1, 1}}}, width, size, false, 1.25f, TextAlign::Left).lines) {
            if (width > 0) {
                EXPECT_LE(l.width, std::max(width, syllable) + 0.5f) << l.text;
            }
            out.push_back(l.text);
        }
        return out;
    };
    using V = std::vector<std::string>;
    float w = syllable * 7.5f;  // room for two three-syllable words and a space, not three
    EXPECT_EQ(lines("학교에 가는 길이 멀다", w), (V{"학교에 가는", "길이 멀다"}));
    EXPECT_EQ(lines("짧다", w), (V{"짧다"}));
    EXPECT_EQ(lines("첫줄\n\n셋째 줄", w), (V{"첫줄", "", "셋째 줄"}));
    EXPECT_EQ(lines("", w), (V{""}));
    // A word wider than the line alone is split between syllables, filling each line.
    EXPECT_EQ(lines("가나다라마바사아자차카타 끝", w), (V{"가나다라마바사", "아자차카타 끝"}));
    // No width: one line per paragraph.
    EXPECT_EQ(lines("학교에 가는 길이 멀다", 0), (V{"학교에 가는 길이 멀다"}));
    // Spaces at a break are dropped, leading spaces of a paragraph kept.
    EXPECT_EQ(lines("  가나 다라마바 사아자차", syllable * 6.2f), (V{"  가나", "다라마바", "사아자차"}));
}

TEST(TextLayout, AlignsLinesAndKeepsRunColoursAcrossBreaks) {
    test::TestApp app{RenderFixture()};
    Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    std::vector<TextRun> runs{{"하나 둘", white}, {"셋 넷", red}};  // "둘셋" is one word
    float w = Fonts::LineWidth("하나 둘셋", 40, false) + 2;
    for (auto align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextBlock b = LayOutText(runs, w, 40, false, 1.5f, align);
        ASSERT_EQ(b.lines.size(), 2u);
        EXPECT_EQ(b.lines[0].text, "하나 둘셋");
        ASSERT_EQ(b.lines[0].runs.size(), 2u);
        EXPECT_EQ(b.lines[0].runs[1].text, "셋");
        EXPECT_EQ(b.lines[0].runs[1].color, red);
        EXPECT_EQ(b.lines[1].runs.size(), 1u);
        EXPECT_EQ(b.lines[1].runs[0].color, red);
        EXPECT_FLOAT_EQ(b.lines[1].y, 60);
        EXPECT_FLOAT_EQ(b.height, 120);
        float expect = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (w - b.lines[1].width) / 2 : w - b.lines[1].width;
        EXPECT_FLOAT_EQ(b.lines[1].x, expect);
        // A label without a width aligns on its own position.
        TextBlock free = LayOutText(runs, 0, 40, false, 1.5f, align);
        ASSERT_EQ(free.lines.size(), 1u);
        float w1 = free.lines[0].width;
        EXPECT_FLOAT_EQ(free.lines[0].x, align == TextAlign::Left ? 0 : align == TextAlign::Center ? -w1 / 2 : -w1);
    }
}

TEST(Letterbox, MapsWindowsOfAnyShapeToTheCanvas) {
    struct Case {
        int w, h;
        float scale, x, y;
        Vec2 window, canvas;
    } cases[] = {
        {1920, 1080, 1, 0, 0, {100, 200}, {100, 200}},
        {960, 540, 0.5f, 0, 0, {480, 270}, {960, 540}},                // smaller, same shape
        {2560, 1080, 1, 320, 0, {320, 0}, {0, 0}},                   // wider: bars left and right
        {2560, 1080, 1, 320, 0, {100, 500}, {0, 500}},               // on the left bar: clamped
        {2560, 1080, 1, 320, 0, {2500, 500}, {1919.5f, 500}},        // on the right bar
        {1080, 1080, 0.5625f, 0, 236, {540, 540}, {960, 540}},       // taller: bars above and below
        {1080, 1080, 0.5625f, 0, 236, {0, 10}, {0, 0}},
        {800, 800, 800.0f / 1920, 0, 175, {400, 400}, {960, 540}},
    };
    for (auto& c : cases) {
        Letterbox b = FitCanvas(c.w, c.h);
        EXPECT_NEAR(b.scale, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(b.x, c.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(b.y, c.y, 0.01) << c.w << "x" << c.h;
        Vec2 p = b.ToCanvas(c.window);
        EXPECT_NEAR(p.x, c.canvas.x, 0.5) << c.w << "x" << c.h << " at " << c.window.x << "," << c.window.y;
        EXPECT_NEAR(p.y, c.canvas.y, 0.5) << c.w << "x" << c.h << " at " << c.window.x << "," << c.window.y;
    }
    EXPECT_TRUE(FitCanvas(1920, 1080).Fills(1920, 1080));
    EXPECT_FALSE(FitCanvas(2560, 1080).Fills(2560, 1080));
}

TEST_F(RenderFrame, SliderFillAndHandleFollowTheValue) {
    // A slider 400 wide at canvas x 760..1160, y 840..880, over the blue background.
    SceneObject* slider = app.scene().Root().AddChild("Slider");
    slider->localPosition = {0, -320, 0};
    slider->size = {400, 40};
    auto* s = slider->AddComponent<Slider>();
    SceneObject* fill = slider->AddChild("Fill");
    fill->size = {400, 40};
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = {0, 1, 0, 1};
    fillImage->box = true;
    SceneObject* handle = slider->AddChild("Handle");
    handle->size = {20, 60};
    auto* handleImage = handle->AddComponent<Image>();
    handleImage->color = {1, 0, 0, 1};
    handleImage->box = true;
    struct Case {
        float value;
        int fillEnd;  // first canvas column past the fill
    } cases[] = {{0.25f, 860}, {0.5f, 960}, {1.0f, 1160}};
    for (auto c : cases) {
        s->SetValueWithoutNotify(c.value);
        SDL_Surface* out = RenderOffscreen(app.scene());
        EXPECT_TRUE(Near(At(out, c.fillEnd - 15, 845), {0, 255, 0})) << c.value;
        if (c.fillEnd + 15 < 1160) {
            EXPECT_TRUE(Near(At(out, c.fillEnd + 15, 845), kBlue)) << c.value;
        }
        EXPECT_TRUE(Near(At(out, c.fillEnd, 830), {255, 0, 0})) << c.value;  // the handle stands at the value
        EXPECT_TRUE(Near(At(out, c.fillEnd - 30, 830), kBlue)) << c.value;
    }
}

namespace {

// The label's pixels in a frame, for comparing frames of a typed text.
std::vector<Uint32> PixelsIn(SDL_Surface* s, Rect r) {
    std::vector<Uint32> out;
    SDL_LockSurface(s);
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x)
            out.push_back(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4));
    SDL_UnlockSurface(s);
    return out;
}

}  // namespace

TEST_F(RenderFrame, TypedTextNeverMovesAndNeverShowsATag) {
    // The first letters of the red word fit at the end of the first line, the whole word
    // does not; the tags hold the scenario's markers.
    const std::string sentence = "가나다라 마바사아 <color=red>자차카타파하가나다</color> 가나#다라/<color=#2060C0>마바</color>";
    auto steps = game::TypingSteps(sentence);
    SceneObject& typed = Obj("Typed");
    typed.SetActive(true);
    auto* label = typed.GetComponent<TextLabel>();
    Rect box = CanvasRect(typed);
    Rect around{box.x - 8, box.y - 8, box.w + 16, box.h + 16};

    label->SetText(game::TypedText(steps));
    std::vector<Uint32> final = PixelsIn(RenderOffscreen(app.scene()), around);
    const Uint32 background = final.front();
    TextBlock block = LayOutLabel(*label, box.w, box.h);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[1].text, "자차카타파하가나다 가나, 다라");

    label->SetText("");
    label->SetTypingTarget(game::TypedText(steps));
    std::string text;
    for (auto& step : steps) {
        text += step.text;
        label->SetText(text);
        std::vector<Uint32> frame = PixelsIn(RenderOffscreen(app.scene()), around);
        // Every pixel shown is already the final one: no letter elsewhere, no tag drawn.
        size_t moved = 0;
        for (size_t i = 0; i < frame.size(); ++i)
            if (frame[i] != background && frame[i] != final[i]) ++moved;
        EXPECT_EQ(moved, 0u) << "after " << text;
    }
    EXPECT_EQ(label->TypingTarget(), "");  // reached: typing is over
}

TEST_F(RenderFrame, TextTallerThanItsLabelShrinksThenIsCutInsideIt) {
    for (const char* other : {"Half", "Window", "Wrap", "Rich"}) Obj(other).SetActive(false);
    SceneObject& fit = Obj("Fit");
    fit.SetActive(true);
    auto* label = fit.GetComponent<TextLabel>();
    Rect box = CanvasRect(fit);
    Rect around{box.x - 60, box.y - 60, box.w + 120, box.h + 120};
    std::string sentence;
    for (int i = 0; i < 50; ++i) sentence += "가나다라마바사 ";
    struct Case {
        int repeat;  // of the 400-character sentence
        bool cut;
    } cases[] = {{1, false}, {250, true}};  // 400 characters; 100 000
    for (auto c : cases) {
        std::string text;
        for (int i = 0; i < c.repeat; ++i) text += sentence;
        label->SetText(text);
        LogCapture log;
        TextBlock block = LayOutLabel(*label, box.w, box.h);
        EXPECT_EQ(block.cut, c.cut) << c.repeat;
        EXPECT_LT(block.fontSize, 40);
        EXPECT_GE(block.fontSize, ShrinkFloor(40));
        EXPECT_LE(block.height, box.h);
        SDL_Surface* s = RenderOffscreen(app.scene());
        Box ink = InkBox(s, around, NotBlue);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.x0, box.x);
        EXPECT_LE(ink.x1, box.x + box.w);
        EXPECT_GE(ink.y0, box.y);
        EXPECT_LE(ink.y1, box.y + box.h);
        // Centred in the label's height: the margins above and below match.
        EXPECT_NEAR(ink.y0 - box.y, box.y + box.h - ink.y1, 24) << c.repeat;
        EXPECT_EQ(log.Lines().size(), c.cut ? 1u : 0u) << c.repeat;
        RenderOffscreen(app.scene());  // drawn again from the cache: no second message
        EXPECT_EQ(log.Lines().size(), c.cut ? 1u : 0u) << c.repeat;
    }
}

TEST_F(RenderFrame, CharactersTheKoreanFontLacksComeFromTheFallback) {
    SceneObject& glyph = Obj("Glyph");
    glyph.SetActive(true);
    auto* label = glyph.GetComponent<TextLabel>();
    Rect box = CanvasRect(glyph);
    // The glyph's ink relative to its own top-left corner.
    auto shape = [&](const char* text) {
        label->SetText(text);
        SDL_Surface* s = RenderOffscreen(app.scene());
        Box b = InkBox(s, box, NotBlue);
        std::vector<bool> bits;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) bits.push_back(NotBlue(At(s, x, y)));
        return std::make_pair(b, bits);
    };
    auto [missingBox, missing] = shape("\uE000");  // in no font: the crossed box
    ASSERT_FALSE(missingBox.Empty());
    EXPECT_FALSE(Fonts::Covers(0xE000, false));
    for (const char* c : {"Đ", "Ū"}) {
        auto [b, bits] = shape(c);
        ASSERT_FALSE(b.Empty()) << c;
        EXPECT_NE(bits, missing) << c;
    }
    EXPECT_TRUE(Fonts::Covers(U'Đ', false) && Fonts::Covers(U'Đ', true));
}

TEST(CinematicText, ALongSentenceStaysClearOfTheStatusBarAndTheDatePlate) {
    test::TestApp app{BOMNAL_CONTENT};
    game::RegisterGameBehaviours();
    ASSERT_TRUE(app.Load("02_GameScene"));
    auto* label = app.scene().FindPath("Canvas/CinematicText")->GetComponent<TextLabel>();
    ASSERT_TRUE(label);
    std::string sentence;
    for (int i = 0; i < 12; ++i) sentence += "봄날고등학교 ";  // 84 characters, more than 60
    auto pixels = [&](const std::string& text) {
        label->SetText(text);
        SDL_Surface* s = RenderOffscreen(app.scene());
        std::vector<Uint32> out;
        for (const char* bar : {"Canvas/StatusBar", "Canvas/DateBox"}) {
            std::vector<Uint32> part = PixelsIn(s, CanvasRect(*app.scene().FindPath(bar)));
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    std::vector<Uint32> without = pixels("");
    EXPECT_EQ(pixels(sentence), without);
    EXPECT_EQ(pixels(sentence + "\n" + sentence), without);
}

// A font cut short opens but draws nothing; it is named once and another bundled font draws.
TEST(Fonts, ADamagedFontIsNamedOnceAndAnotherBundledFontDraws) {
    namespace fs = std::filesystem;
    const std::string bundled = std::string(BOMNAL_CONTENT) + "/Fonts/";
    struct Case {
        std::vector<const char*> cut;
        bool drawsKorean;
    };
    for (Case c : {Case{{"NanumGothic.ttf"}, true}, Case{{"NanumGothic.ttf", "NanumGothicBold.ttf"}, false}}) {
        std::string content = test::FreshFolder("fonts");
        fs::create_directories(content + "/Fonts");
        for (const char* name : {"NanumGothic.ttf", "NanumGothicBold.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(bundled + name, content + "/Fonts/" + name);
        for (const char* name : c.cut) fs::resize_file(content + "/Fonts/" + name, fs::file_size(bundled + name) / 3);
        Fonts::CloseAll();
        {
            LogCapture log;
            test::TestApp app{content};
            for (int size : {20, 40, 60}) {
                EXPECT_TRUE(Fonts::Image(U'A', size, false)) << size;
                EXPECT_TRUE(Fonts::Image(U'A', size, true)) << size;
            }
            EXPECT_EQ(Fonts::Covers(U'가', false), c.drawsKorean);
            EXPECT_EQ(Fonts::Covers(U'가', true), c.drawsKorean);
            for (const char* name : c.cut) EXPECT_EQ(log.Count(std::string("font damaged: ") + content + "/Fonts/" + name), 1) << name;
            EXPECT_EQ(log.Count("font damaged"), static_cast<int>(c.cut.size()));
        }
        Fonts::CloseAll();
        fs::remove_all(content);
    }
}
