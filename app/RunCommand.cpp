#include <cstdio>
#include <string>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/SceneLoader.h"
#include "engine/core/Scene.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {

const std::vector<std::string> kRunFlags = {"autoplay"};

namespace {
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

int RunHeadless(const CommandLine& cl) {
    engine::AddLogSink([](const std::string& m) { std::fprintf(stdout, "%s\n", m.c_str()); });
    engine::AppOptions options;
    options.contentFolder = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    options.dataFolder = cl.Get("data");
    options.seed = static_cast<uint64_t>(cl.GetInt("seed").value_or(1));
    options.buildList = GameBuildList();
    engine::HeadlessPlatform platform;
    engine::App application(platform, options);
    int index = SceneIndex(cl.Get("scene", "02_GameScene"));
    if (!application.StartScene(index)) return 2;
    double maxSeconds = cl.GetNumber("max-seconds").value_or(600);
    while (application.GetClock().Time() < maxSeconds && application.Step()) {
    }
    application.Quit();
    return 0;
}

}  // namespace app
