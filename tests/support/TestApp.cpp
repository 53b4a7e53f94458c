/*
 * Runs the engine on a headless platform so that tests decide when a frame happens. The
 * constructor builds the app over a content folder and a data folder, Load or EmptyScene gives it
 * a scene, and Step advances it.
 */
#include "tests/support/TestApp.h"

#include <atomic>
#include <unistd.h>

#include "engine/app/SceneLoader.h"
#include "engine/layout/Layout.h"

namespace test {

std::string FixtureContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/content"; }

std::string FreshFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, the counter the folders within one
    // process.
    auto dir = std::filesystem::temp_directory_path() /
               ("bomnal-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TestApp::TestApp(std::string content, std::string data) : data_(std::move(data)) {
    if (data_.empty()) {
        data_ = FreshFolder("data");
        ownsData_ = true;
    }
    engine::AppOptions options;
    options.contentFolder = content;
    options.dataFolder = data_;
    options.seed = 1;
    options.buildList = {"Empty", "Layout"};
    app_ = std::make_unique<engine::App>(platform_, options);
}

TestApp::~TestApp() {
    // The app goes first, so it can't write to the folder after its removal; a folder passed in by
    // the caller stays.
    app_.reset();
    if (ownsData_) std::filesystem::remove_all(data_);
}

engine::Scene& TestApp::scene() {
    if (!app_->CurrentScene()) return EmptyScene();
    return *app_->CurrentScene();
}

engine::Scene& TestApp::EmptyScene() {
    app_->SetScene(std::make_unique<engine::Scene>("Test", 0));
    return *app_->CurrentScene();
}

bool TestApp::Load(const std::string& sceneName) {
    // With a list of one entry the wanted scene is index 0.
    engine::SceneLoader::SetBuildList({sceneName});
    return app_->StartScene(0);
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Step();
}

double TestApp::Time() { return app_->GetClock().Time(); }
uint64_t TestApp::Frame() { return app_->GetClock().Frame(); }

}  // namespace test
