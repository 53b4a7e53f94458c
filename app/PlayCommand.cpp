#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/SdlPlatform.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {

const std::vector<std::string> kPlayFlags = {"fullscreen"};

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

// For the start-up benchmark: BOMNAL_PROBE_TEXT names labels (comma-separated); the
// wall-clock time of the first frame on screen that shows text in one is printed once
// ("*": any label).
void ProbeFirstText(engine::SdlPlatform& platform) {
    const char* name = std::getenv("BOMNAL_PROBE_TEXT");
    if (!name || !*name) return;
    std::string targets = std::string(",") + name + ",";
    platform.SetPresentObserver([targets, done = false](const std::vector<engine::DrawItem>& items) mutable {
        if (done) return;
        for (auto& item : items) {
            if (!item.label || item.label->PlainText().empty()) continue;
            if (targets != ",*," && targets.find("," + item.label->Object().Name() + ",") == std::string::npos) continue;
            auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("first-text-ns %lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            done = true;
            return;
        }
    });
}

}  // namespace

int RunPlay(const CommandLine& cl) {
    engine::WindowOptions window;
    if (cl.Has("window") && cl.Has("fullscreen")) return Fail("--window and --fullscreen exclude each other");
    if (cl.Has("window") && !ParseSize(cl.Get("window"), window.width, window.height))
        return Fail("--window takes WIDTHxHEIGHT, for example 1280x720");
    window.fullscreen = cl.Has("fullscreen");

    int logSink = engine::AddLogSink([](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    engine::AppOptions options;
    options.contentFolder = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    options.dataFolder = cl.Get("data");
    options.fixedFrameTime = 0;  // the real clock
    options.buildList = GameBuildList();

    int result = 0;
    {
        // Sound before the app, so every channel of the first scene sounds; without a
        // device the game goes on silently on the virtual backend.
        engine::SdlAudio audio;
        if (audio.Open()) engine::SetCurrentAudio(&audio);
        engine::SdlPlatform platform;
        if (!platform.Open(window)) {
            result = 1;
        } else {
            ProbeFirstText(platform);
            engine::App application(platform, options);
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
                application.Run();
            }
        }
        engine::SetCurrentAudio(nullptr);
    }
    engine::RemoveLogSink(logSink);
    return result;
}

}  // namespace app
