// Desktop keys and the wheel through the window's own event path (SDL's dummy video
// driver, events pushed into SDL's queue): what each one becomes in the frame's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/SdlPlatform.h"
#include "engine/base/Input.h"

using namespace engine;

namespace {

// Sets a variable for the test's life and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
        // optional means the variable was not set, so the destructor unsets it and does not leave
        // an empty value.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// With the normal direction a positive y is a turn away from the user, so 1 is wheel up and -1
// wheel down.
SDL_Event Wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

struct Row {
    const char* what;
    SDL_Event event;
    bool advance;
    bool back;
    bool history;
    bool togglesFullscreen;
};

}  // namespace

TEST(KeyMapping, EachDesktopKeyBecomesItsInputAndNothingElse) {
    // SDL reads this variable when its video system starts, so it must be set before Open. Being
    // declared before the platform, it is also restored only after the platform is destroyed.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    SdlPlatform platform;
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    ASSERT_TRUE(platform.Open(options));
    platform.SetFrameInterval(0);
    std::vector<WindowState> reported;
    platform.SetWindowObserver([&](const WindowState& s) { reported.push_back(s); });

    const std::vector<Row> rows = {
        {"space", Key(SDLK_SPACE), true, false, false, false},
        {"enter", Key(SDLK_RETURN), true, false, false, false},
        {"keypad enter", Key(SDLK_KP_ENTER), true, false, false, false},
        {"escape", Key(SDLK_ESCAPE), false, true, false, false},
        {"phone back key", Key(SDLK_AC_BACK), false, true, false, false},
        {"wheel down", Wheel(-1), true, false, false, false},
        {"wheel up", Wheel(1), false, false, true, false},
        {"up", Key(SDLK_UP), false, false, true, false},
        {"held space repeating", Key(SDLK_SPACE, KMOD_NONE, 1), false, false, false, false},
        {"a letter", Key(SDLK_a), false, false, false, false},
        {"F11", Key(SDLK_F11), false, false, false, true},
        {"alt+enter", Key(SDLK_RETURN, KMOD_LALT), false, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SDL_Event e = row.event;
        // SDL_Event is a union, and the key and wheel events keep windowID at the same offset, so
        // writing it through e.key serves the wheel rows too.
        e.key.windowID = SDL_GetWindowID(platform.Window());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // The mode carries over from row to row: F11 turns fullscreen on and alt+enter turns it
        // off again. Each row is therefore compared with the state just before its own event, not
        // with a fixed value.
        bool wasFullscreen = platform.Fullscreen();
        size_t reportsBefore = reported.size();
        // A fresh input for each row, so a flag set by an earlier key cannot pass for this one's.
        InputState input;
        bool quit = false;
        platform.PollInput(input, quit);
        EXPECT_FALSE(quit);
        EXPECT_EQ(input.advancePressed, row.advance);
        EXPECT_EQ(input.backPressed, row.back);
        EXPECT_EQ(input.historyPressed, row.history);
        EXPECT_FALSE(input.pointerPressed) << "a key is never a tap";
        EXPECT_EQ(platform.Fullscreen() != wasFullscreen, row.togglesFullscreen);
        // Each switch is reported, so the next start opens the window the same way.
        if (row.togglesFullscreen) {
            // Checked before back() is read: the list must have grown during this row, or the last
            // entry would be an older report, or none at all.
            ASSERT_GT(reported.size(), reportsBefore);
            EXPECT_EQ(reported.back().fullscreen, platform.Fullscreen());
        }
    }
    platform.Close();
}
