#pragma once
// A headless app on fixture content with a fresh data folder, stepped frame by frame.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace test {

std::string FixtureContent();
// A new empty folder under the system's temporary folder, removed by the caller's fixture.
std::string FreshFolder(const std::string& tag);

class TestApp {
public:
    explicit TestApp(std::string content = FixtureContent(), std::string data = "");
    ~TestApp();

    engine::App& app() { return *app_; }
    engine::HeadlessPlatform& platform() { return platform_; }
    engine::Scene& scene();
    const std::string& dataFolder() const { return data_; }
    // A scene with only a root, for engine tests that build their own objects.
    engine::Scene& EmptyScene();
    bool Load(const std::string& sceneName);

    void Step(int frames = 1);
    double Time();
    uint64_t Frame();

private:
    engine::HeadlessPlatform platform_;
    std::string data_;
    bool ownsData_ = false;
    std::unique_ptr<engine::App> app_;
};

}  // namespace test
