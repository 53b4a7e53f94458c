// One frame drawn by the software renderer at 1920 × 1080: a full-screen background,
// two 600 × 1000 characters and a text box with a 40-letter Korean line. The background
// is one of the fully opaque ones, so it is copied without blending.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

const char* kLine = "봄은 늘 이삿짐 냄새와 함께 왔다. 새 교복은 아직 어색하고 복도는 낯설다.";  // 40 letters

struct Stage {
    HeadlessPlatform platform;
    std::unique_ptr<App> app;
    TextLabel* line = nullptr;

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

// The line being typed: one more letter each frame, so the text is laid out and
// rendered again every frame.
void BM_RenderFrameTyping(benchmark::State& state) {
    Stage& s = TheStage();
    std::u32string letters;
    for (size_t i = 0; kLine[i];) {
        unsigned char c = static_cast<unsigned char>(kLine[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        letters.push_back(static_cast<char32_t>(i));
        i += n;
    }
    size_t k = 1;
    for (auto _ : state) {
        size_t end = k < letters.size() ? static_cast<size_t>(letters[k]) : std::char_traits<char>::length(kLine);
        s.line->SetText(std::string(kLine, end));
        benchmark::DoNotOptimize(RenderOffscreen(*s.app->CurrentScene()));
        k = k % letters.size() + 1;
    }
}
BENCHMARK(BM_RenderFrameTyping)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Deciding whether anything changed (what an idle frame costs).
void BM_IdleFrameDigest(benchmark::State& state) {
    Stage& s = TheStage();
    Renderer* r = OffscreenRenderer();
    for (auto _ : state) benchmark::DoNotOptimize(r->Digest(Renderer::Collect(*s.app->CurrentScene())));
}
BENCHMARK(BM_IdleFrameDigest)->Unit(benchmark::kMicrosecond);

}  // namespace
