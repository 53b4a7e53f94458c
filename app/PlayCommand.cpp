#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/app/ContentWatch.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/QuietStderr.h"
#include "engine/store/PreferenceStore.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/SdlPlatform.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/content/LiveReload.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {

const CommandSpec kPlayCommand = {
    "play",
    "play the game in a window (a display is needed; for no display, use bomnal run)",
    {
        {"content", "DIR", "the content folder (default: the bundled game)"},
        {"data", "DIR", "the folder for saves and settings (default: the per-user data folder)"},
        {"window", "WxH", "a window of this size, for example 1280x720 (default: as last left)"},
        {"fullscreen", "", "full screen (F11 or Alt+Enter switches while playing)"},
        {"scene", "NAME|INDEX", "the scene to start (default: the logo, 0)"},
        {"renderer", "auto|software|accelerated", "how the window is drawn (default auto: software when the GPU driver is a software rasteriser)"},
        {"verbose", "", "also show the sound and display libraries' own messages"},
        {"watch", "", "reload content files as they change on disk: scenarios, choices, tables, pictures, sounds"},
    }};

// The window remembers its size and full-screen state between starts.
constexpr const char* kWindowWidthKey = "WindowWidth";
constexpr const char* kWindowHeightKey = "WindowHeight";
constexpr const char* kWindowFullscreenKey = "WindowFullscreen";

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "bomnal play: %s\n", message.c_str());
    return 2;
}

// "1280x720" → width and height; false for anything else.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w >= 64 && h >= 36 && w <= 16384 && h <= 16384;
    } catch (...) {
        return false;
    }
}

int SceneIndex(const std::string& value) {
    int index = engine::SceneLoader::IndexOf(value);
    if (index >= 0) return index;
    try {
        size_t used = 0;
        int n = std::stoi(value, &used);
        return used == value.size() ? n : -1;
    } catch (...) {
        return -1;
    }
}

// For the start-up benchmarks: BOMNAL_PROBE_TEXT names labels (comma-separated); the
// wall-clock times of the open window, of the first frame on screen and of the first one
// that shows text in one of them are printed once ("*": any label). With BOMNAL_PROBE_TYPING=1 every
// frame on screen that shows more characters of them is printed too, for the typed rate.
const char* ProbedLabels() {
    const char* name = std::getenv("BOMNAL_PROBE_TEXT");
    return name && *name ? name : nullptr;
}

void ProbeStamp(const char* what, long long extra = -1) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    if (extra >= 0) std::printf("%s %lld %lld\n", what, ns, extra);
    else std::printf("%s %lld\n", what, ns);
    std::fflush(stdout);
}

long long CodePoints(const std::string& text) {
    long long n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

void ProbeText(engine::SdlPlatform& platform) {
    const char* name = ProbedLabels();
    if (!name) return;
    ProbeStamp("window-ns");
    const char* typing = std::getenv("BOMNAL_PROBE_TYPING");
    std::string targets = std::string(",") + name + ",";
    platform.SetPresentObserver([targets, typing = typing && std::string(typing) == "1", first = true, framed = false,
                                 shown = 0LL](const std::vector<engine::DrawItem>& items) mutable {
        if (!framed) ProbeStamp("first-frame-ns");
        framed = true;
        if (!first && !typing) return;
        for (auto& item : items) {
            if (!item.label || item.label->PlainText().empty()) continue;
            if (targets != ",*," && targets.find("," + item.label->Object().Name() + ",") == std::string::npos) continue;
            if (first) ProbeStamp("first-text-ns");
            first = false;
            long long n = CodePoints(item.label->PlainText());
            if (typing && n != shown) ProbeStamp("typed-ns", n);
            shown = n;
            return;
        }
    });
}

// The window as the player left it last time; the command line wins over it.
void RestoreWindow(engine::WindowOptions& window) {
    int w = engine::PreferenceStore::GetInt(kWindowWidthKey, 0);
    int h = engine::PreferenceStore::GetInt(kWindowHeightKey, 0);
    if (w >= 64 && h >= 36 && w <= 16384 && h <= 16384) {
        window.width = w;
        window.height = h;
    }
    window.fullscreen = engine::PreferenceStore::GetInt(kWindowFullscreenKey, 0) == 1;
}

void RememberWindow(const engine::WindowState& state) {
    engine::PreferenceStore::SetInt(kWindowFullscreenKey, state.fullscreen ? 1 : 0);
    if (state.fullscreen || state.width <= 0 || state.height <= 0) return;
    engine::PreferenceStore::SetInt(kWindowWidthKey, state.width);
    engine::PreferenceStore::SetInt(kWindowHeightKey, state.height);
}

}  // namespace

int RunPlay(const CommandLine& cl) {
    engine::WindowOptions window;
    if (cl.Has("window") && cl.Has("fullscreen")) return Fail("--window and --fullscreen exclude each other");
    if (cl.Has("window") && !ParseSize(cl.Get("window"), window.width, window.height))
        return Fail("--window takes WIDTHxHEIGHT, for example 1280x720");
    window.fullscreen = cl.Has("fullscreen");
    auto renderer = engine::ParseRendererChoice(cl.Get("renderer", "auto"));
    if (!renderer) return Fail("--renderer takes auto, software or accelerated");
    window.renderer = *renderer;
    std::string content = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    if (auto missing = MissingContentFolder(content)) return Fail(*missing);
    engine::QuietStderr::ShowLibraryMessages(cl.Has("verbose"));
    engine::ReturnLargeBlocksAtOnce();

    int logSink = engine::AddLogSink([](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    engine::AppOptions options;
    options.contentFolder = content;
    options.dataFolder = cl.Get("data");
    options.fixedFrameTime = 0;  // the real clock
    options.buildList = GameBuildList();

    int result = 0;
    {
        engine::SdlAudio audio;
        engine::SdlPlatform platform;
        {
        // The app first: it opens the preference store, which knows the last window.
        engine::App application(platform, options);
        if (!cl.Has("window") && !cl.Has("fullscreen")) RestoreWindow(window);
        // The window before the sound, so that without a display our own message comes first.
        if (!platform.Open(window)) {
            result = 1;
        } else {
            platform.SetWindowObserver(RememberWindow);
            ProbeText(platform);
            // Sound before the first scene, so every channel of it sounds; without a
            // device or the sound library the game goes on silently on the virtual backend.
            if (audio.Open()) engine::SetCurrentAudio(&audio);
            // The logo scene opens the game once its layout exists; the game scene until then.
            std::string fallback = std::filesystem::exists(std::filesystem::path(options.contentFolder) / "Scenes" /
                                                           (options.buildList[0] + ".json"))
                                       ? "0"
                                       : "2";
            std::string scene = cl.Get("scene", fallback);
            int index = SceneIndex(scene);
            if (index < 0 || index >= static_cast<int>(options.buildList.size())) {
                result = Fail("no scene " + scene);
            } else if (!application.StartScene(index)) {
                result = Fail("scene " + scene + " could not be opened");
            } else {
                // Declared after the app, so its thread has stopped before the app goes.
                engine::InotifyContentWatch watch;
                if (cl.Has("watch") && watch.Open(content, engine::SdlPlatform::Wake)) {
                    application.WatchContent(&watch, game::ReloadContent);
                    engine::Log("watching " + content + " for changes");
                }
                application.Run();
                application.WatchContent(nullptr, {});
            }
        }
        }  // the app and its scene go while their sound is still there
        engine::SetCurrentAudio(nullptr);
    }
    engine::RemoveLogSink(logSink);
    return result;
}

}  // namespace app
