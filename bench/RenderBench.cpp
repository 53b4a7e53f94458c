// One frame drawn by the software renderer at 1920 × 1080: a full-screen background,
// two 600 × 1000 characters and a text box with a 40-letter Korean line. The background
// is one of the fully opaque ones, so it is copied without blending.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/render/Renderer.h"
#include "engine/core/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

const char* kLine = "봄은 늘 이삿짐 냄새와 함께 왔다. 새 교복은 아직 어색하고 복도는 낯설다.";  // 40 letters

struct Stage {
    HeadlessPlatform platform;
    std::unique_ptr<App> app;
    TextLabel* line = nullptr;
    SceneObject* more[2] = {nullptr, nullptr};

    Stage() {
        AppOptions options;
        options.contentFolder = BOMNAL_CONTENT;
        options.dataFolder = (std::filesystem::temp_directory_path() / "bomnal-render-bench").string();
        app = std::make_unique<App>(platform, options);
        app->SetScene(std::make_unique<Scene>("Bench", 0));
        SceneObject& root = app->CurrentScene()->Root();
        Add(root, "Background", {0, 0}, {1920, 1080}, "1_Background/schoolyard");
        Add(root, "Jiyoo", {-420, 40}, {600, 1000}, "Sprites/Characters/jy/face_front_0");
        Add(root, "Hannah", {420, 40}, {600, 1000}, "Sprites/Characters/hn/face_front_0");
        // Two more, on stage only for the four-character benchmark.
        more[0] = Add(root, "Ruli", {-760, 40}, {600, 1000}, "Sprites/Characters/rl/face_front_0");
        more[1] = Add(root, "Classmate", {760, 40}, {600, 1000}, "Sprites/Extras/girl1");
        for (SceneObject* o : more) o->SetActive(false);
        SceneObject* box = Add(root, "DialogueBox", {0, -380}, {1760, 300}, "Sprites/UI/textbox");
        SceneObject* text = box->AddChild("DialogueText");
        text->size = {1640, 210};
        line = text->AddComponent<TextLabel>();
        line->fontSize = 44;
        line->color = {0.2f, 0.2f, 0.25f, 1};
        line->SetText(kLine);
    }
    SceneObject* Add(SceneObject& parent, const char* name, Vec2 at, Vec2 size, const char* sprite) {
        SceneObject* o = parent.AddChild(name);
        o->localPosition = {at.x, at.y, 0};
        o->size = size;
        auto* img = o->AddComponent<Image>();
        img->sprite = ResourceLoader::LoadSprite(sprite);
        if (!img->sprite) {  // a plain box when the art is absent
            img->color = {0.9f, 0.85f, 0.85f, 0.9f};
            img->box = true;
        }
        return o;
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// The line fully shown: text comes from the cache.
void BM_RenderFrameShownLine(benchmark::State& state) {
    Stage& s = TheStage();
    s.line->SetText(kLine);
    RenderOffscreen(*s.app->CurrentScene());
    for (auto _ : state) benchmark::DoNotOptimize(RenderOffscreen(*s.app->CurrentScene()));
}
BENCHMARK(BM_RenderFrameShownLine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The character starts of a UTF-8 text, and its end.
std::vector<size_t> CharacterEnds(const std::string& text) {
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size();) {
        i += std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        ends.push_back(i);
    }
    return ends;
}

// A line being typed as the game types it: laid out once as the whole sentence, one
// more letter shown each frame.
void TypeFrames(benchmark::State& state, const std::string& sentence) {
    Stage& s = TheStage();
    std::vector<size_t> ends = CharacterEnds(sentence);
    size_t k = 0;
    for (auto _ : state) {
        if (k == 0) {
            s.line->SetText("");
            s.line->SetTypingTarget(sentence);
        }
        s.line->SetText(sentence.substr(0, ends[k]));
        benchmark::DoNotOptimize(RenderOffscreen(*s.app->CurrentScene()));
        k = (k + 1) % ends.size();
    }
    s.line->SetText(kLine);
}

// 250 different syllables without a space: every glyph is new to the line.
std::string DistinctSyllables(size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        char32_t c = 0xAC00 + static_cast<char32_t>((i * 37) % 11172);
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

void BM_RenderFrameTyping(benchmark::State& state) { TypeFrames(state, kLine); }
BENCHMARK(BM_RenderFrameTyping)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Four characters on stage while typing. Target: at most 5 ms a frame.
void BM_RenderFrameTypingFourCharacters(benchmark::State& state) {
    Stage& s = TheStage();
    for (SceneObject* o : s.more) o->SetActive(true);
    TypeFrames(state, kLine);
    for (SceneObject* o : s.more) o->SetActive(false);
}
BENCHMARK(BM_RenderFrameTypingFourCharacters)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Target: at most 4 ms a frame.
void BM_RenderFrameTypingLongLine(benchmark::State& state) { TypeFrames(state, DistinctSyllables(250)); }
BENCHMARK(BM_RenderFrameTypingLongLine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first frame of a new long line: laid out and painted whole (glyph images cached).
void BM_RenderFrameNewLongLine(benchmark::State& state) {
    Stage& s = TheStage();
    const std::string lines[2] = {DistinctSyllables(250), DistinctSyllables(251)};
    size_t k = 0;
    for (auto _ : state) {
        s.line->SetText(lines[k]);
        benchmark::DoNotOptimize(RenderOffscreen(*s.app->CurrentScene()));
        k ^= 1;
    }
    s.line->SetText(kLine);
}
BENCHMARK(BM_RenderFrameNewLongLine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Laying out the long line in the text box's width, its glyphs measured before.
// Target: at most 1 ms.
void BM_LayOutDistinctSyllables(benchmark::State& state) {
    TheStage();  // fonts from the content folder
    std::vector<TextRun> runs{{DistinctSyllables(250), {1, 1, 1, 1}}};
    for (auto _ : state) benchmark::DoNotOptimize(LayOutText(runs, 1640, 44, false, 1.25f, TextAlign::Left));
}
BENCHMARK(BM_LayOutDistinctSyllables)->Unit(benchmark::kMicrosecond);

// Deciding whether anything changed (what an idle frame costs).
void BM_IdleFrameDigest(benchmark::State& state) {
    Stage& s = TheStage();
    Renderer* r = OffscreenRenderer();
    for (auto _ : state) benchmark::DoNotOptimize(r->Digest(Renderer::Collect(*s.app->CurrentScene())));
}
BENCHMARK(BM_IdleFrameDigest)->Unit(benchmark::kMicrosecond);

}  // namespace
