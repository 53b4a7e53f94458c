#include <cstdio>
#include <string>

#include "app/BuildList.h"
#include "app/Options.h"
#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/SceneLoader.h"
#include "engine/core/Scene.h"
#include "game/GameRegistry.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: bomnal run [--content DIR] [--data DIR] [--scene NAME|INDEX] [--frames N] [--seed N]\n");
    return 2;
}

int SceneIndex(const std::string& value) {
    int index = engine::SceneLoader::IndexOf(value);
    if (index >= 0) return index;
    try {
        return std::stoi(value);
    } catch (...) {
        return -1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto cl = app::ParseCommandLine(argc, argv, {});
    if (!cl.errors.empty() || cl.command != "run") {
        for (auto& e : cl.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return Usage();
    }
    engine::AddLogSink([](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    game::RegisterGameBehaviours();

    engine::AppOptions options;
    options.contentFolder = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    options.dataFolder = cl.Get("data");
    options.seed = static_cast<uint64_t>(cl.GetInt("seed").value_or(1));
    options.buildList = app::GameBuildList();
    engine::HeadlessPlatform platform;
    engine::App application(platform, options);
    int index = SceneIndex(cl.Get("scene", "02_GameScene"));
    if (!application.StartScene(index)) return 1;
    long long frames = cl.GetInt("frames").value_or(60);
    for (long long i = 0; i < frames && application.Step(); ++i) {
    }
    application.Quit();
    return 0;
}
