// A real window under Xvfb: xdotool presses and releases the mouse over a button, and
// the frame loop sees both at the right canvas position through the letterbox.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/base/Input.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// An Xvfb server of our own, stopped at the end. The server picks a free display and
// tells it through a pipe: choosing one here would race other tests starting a server.
class Xvfb {
public:
    bool Start(int width, int height) {
        int ready[2];
        if (pipe(ready) != 0) return false;
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test process, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ready[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(ready[1]);
        if (pid_ < 0) {
            close(ready[0]);
            return false;
        }
        // Ready once it writes its display number (bounded: a server that never comes up
        // fails the test; one that exits closes the pipe).
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buf[16];
            ssize_t n = read(ready[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(ready[0]);
        if (number.find('\n') == std::string::npos) {
            Stop();
            return false;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~Xvfb() { Stop(); }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Clicks : Behaviour {
    int pressed = 0, released = 0, clicked = 0;
    Vec2 pressedAt, releasedAt;
    bool quitSeen = false;
    void OnQuit() override { quitSeen = true; }
    void OnFrame() override {
        if (Input::GetPointerDown()) {
            ++pressed;
            pressedAt = Input::PointerPosition();
        }
        if (Input::GetPointerUp()) {
            ++released;
            releasedAt = Input::PointerPosition();
        }
    }
    const char* ClassName() const override { return "Clicks"; }
};

}  // namespace

TEST(Window, XdotoolPressAndReleaseReachTheCanvas) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh installs both); the window test needs them";
    Xvfb server;
    ASSERT_TRUE(server.Start(1280, 800)) << "Xvfb did not start";
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    // No session bus on a private server: without this libdbus tries to start one
    // through X and leaks when that fails.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // The software renderer: no GL driver threads, and what the benchmarks measure.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");

    std::string data = test::FreshFolder("window");
    {
        SdlPlatform platform;
        WindowOptions options;
        options.width = 1000;  // wider than 16:9: bars left and right
        options.height = 500;
        options.vsync = false;
        options.title = "bomnal-window-test-" + std::to_string(getpid());
        ASSERT_TRUE(platform.Open(options));
        AppOptions appOptions;
        appOptions.contentFolder = test::FixtureContent();
        appOptions.dataFolder = data;
        appOptions.fixedFrameTime = 0;
        appOptions.seed = 1;
        App app(platform, appOptions);
        app.SetScene(std::make_unique<Scene>("Window", 0));
        SceneObject& root = app.CurrentScene()->Root();
        SceneObject* target = root.AddChild("Target");
        target->localPosition = {540, 240, 0};  // centre at canvas (1500, 300)
        target->size = {200, 100};
        auto* image = target->AddComponent<Image>();
        image->color = {1, 0, 0, 1};
        image->box = true;
        auto* clicks = target->AddComponent<Clicks>();
        target->AddComponent<Button>()->AddListener([clicks] { ++clicks->clicked; });

        for (int i = 0; i < 10; ++i) app.Step();  // mapped and drawn
        std::string window = Output("xdotool search --name " + options.title + " | head -n 1");
        ASSERT_FALSE(window.empty()) << "the window was not found by its title";

        // The window is 1000 × 500: scale 500/1080, the canvas starts 8.6 px from the left.
        Letterbox box = platform.WindowLetterbox();
        Rect where = box.ToOutput({1500, 300, 0, 0});
        std::string move = "xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(std::lround(where.x))) +
                           " " + std::to_string(static_cast<int>(std::lround(where.y)));
        ASSERT_EQ(std::system((move + " mousedown 1").c_str()), 0);
        for (int i = 0; i < 300 && clicks->pressed == 0; ++i) app.Step();
        ASSERT_EQ(std::system("xdotool mouseup 1"), 0);
        for (int i = 0; i < 300 && clicks->released == 0; ++i) app.Step();

        EXPECT_EQ(clicks->pressed, 1);
        EXPECT_EQ(clicks->released, 1);
        EXPECT_EQ(clicks->clicked, 1);
        float tolerance = 1.5f / box.scale;  // a window pixel, in canvas pixels
        EXPECT_NEAR(clicks->pressedAt.x, 1500, tolerance);
        EXPECT_NEAR(clicks->pressedAt.y, 300, tolerance);
        EXPECT_NEAR(clicks->releasedAt.x, 1500, tolerance);
        EXPECT_NEAR(clicks->releasedAt.y, 300, tolerance);
        // Waiting with nothing changing on screen draws nothing.
        uint64_t drawn = platform.FramesDrawn();
        for (int i = 0; i < 5; ++i) app.Step();
        EXPECT_EQ(platform.FramesDrawn(), drawn);
        EXPECT_GT(platform.FramesSkipped(), 0u);

        // Closing the window (the quit event a window manager's close button makes)
        // quits the app through its quit callbacks.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(app.Step());
        EXPECT_TRUE(app.Quitting());
        EXPECT_TRUE(clicks->quitSeen);
    }
    std::filesystem::remove_all(data);
}

// The logo asks for 1920 × 1080 full screen; on desktop the player's window stands.
TEST(Window, AScreenRequestLeavesTheDesktopWindowAsThePlayerChoseIt) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    Xvfb server;
    ASSERT_TRUE(server.Start(1280, 800)) << "Xvfb did not start";
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlPlatform platform;
    WindowOptions options;
    options.width = 800;
    options.height = 450;
    options.vsync = false;
    ASSERT_TRUE(platform.Open(options));
    ASSERT_FALSE(platform.IsPhone());
    platform.RequestScreen({1920, 1080, true});
    SDL_PumpEvents();
    EXPECT_FALSE(platform.Fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 450);
    EXPECT_TRUE(platform.LastScreenRequest());
}
