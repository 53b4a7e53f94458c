#include "engine/app/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/app/RendererChoice.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/QuietStderr.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"

namespace engine {

namespace {
// After this many frames without a visible change the loop slows down; input still
// wakes it at once, so a game waiting for a tap sleeps nearly all the time.
constexpr int kIdleFramesBeforeNap = 30;
constexpr double kNapInterval = 0.05;
// After about two idle seconds it sleeps longer still, but never past a routine's timer.
constexpr int kIdleFramesBeforeDeepNap = kIdleFramesBeforeNap + 40;
constexpr double kDeepNapInterval = 0.5;
// How many frames a late one may be made up for.
constexpr double kCatchUpFrames = 2;
}  // namespace

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Open(const WindowOptions& options) {
    if (window_) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The game takes no typed text: the compose table that X's input method would read
        // and hold (half a megabyte for a UTF-8 locale) stays empty, unless the player set one.
        SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
        bool initialised = false;
        {
            QuietStderr quiet;  // the display probes report each display kind they do not find
            initialised = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        }
        if (!initialised) {
            Log(std::string("no display: ") + SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    // Without a display SDL falls back to drawing nowhere; a game nobody can see or
    // quit is worse than a clear refusal (unless that driver was asked for).
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (!SDL_getenv("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy" || name.empty())) {
        Log("no display to open a window on (for pictures without one, use bomnal run)");
        Close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch arrives as finger events; the mouse copies SDL makes of them are dropped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Blocking on pause would stop the loop before it hears of the background, and so
    // before it saves; paused frames draw nothing anyway.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(1, options.width), h = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log(std::string("window could not be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    sdl_ = CreateChosenRenderer(window_, options.renderer, options.vsync);
    if (!sdl_) {
        Close();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    dirty_ = true;
    nextFrame_ = RealTime();
    return true;
}

void SdlPlatform::Close() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last subsystem out also releases what SDL set up beside them (its D-Bus link).
    if (ownsVideo_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    ownsVideo_ = false;
}

double SdlPlatform::RealTime() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

bool SdlPlatform::IsPhone() const {
    std::string platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

// The letterbox fits the 1920 × 1080 canvas to any window, so only full screen matters.
void SdlPlatform::RequestScreen(const ScreenRequest& request) {
    Platform::RequestScreen(request);
    if (!IsPhone() || !window_) return;
    SDL_SetWindowFullscreen(window_, request.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    dirty_ = true;
}

Letterbox SdlPlatform::WindowLetterbox() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return FitCanvas(w, h);
}

void SdlPlatform::Point(float windowX, float windowY) { position_ = WindowLetterbox().ToCanvas({windowX, windowY}); }

void SdlPlatform::Handle(const SDL_Event& e, InputState& input, bool& quit) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:  // the phone ends the app: quit callbacks still save
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            MarkBackgrounded();
            break;
        case SDL_WINDOWEVENT:
            // A minimised window is as good as gone on many desktops: save as for the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) MarkBackgrounded();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                dirty_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReportWindow();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (renderer_) renderer_->Clear();  // the textures are gone with the device
            dirty_ = true;
            break;
        case SDL_KEYDOWN:
            HandleKey(e, input);
            break;
        case SDL_MOUSEWHEEL: {
            int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (y < 0) input.advancePressed = true;
            else if (y > 0) input.historyPressed = true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || hasFinger_) break;
            Point(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.pointerPressed = true;
            held_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || hasFinger_ || !held_) break;
            Point(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.pointerReleased = true;
            held_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || hasFinger_) break;
            Point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && !hasFinger_ && !held_) {
                hasFinger_ = true;
                finger_ = e.tfinger.fingerId;
                input.pointerPressed = true;
                held_ = true;
            } else if (!hasFinger_ || e.tfinger.fingerId != finger_) {
                break;
            }
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            Point(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            if (e.type == SDL_FINGERUP) {
                input.pointerReleased = true;
                held_ = false;
                hasFinger_ = false;
            }
            break;
        }
        default:
            break;
    }
}

// Desktop keys; none of them changes what a touch does.
void SdlPlatform::HandleKey(const SDL_Event& e, InputState& input) {
    if (e.key.repeat) return;
    SDL_Keycode key = e.key.keysym.sym;
    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) input.backPressed = true;
    else if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) ToggleFullscreen();
    else if (key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) input.advancePressed = true;
    else if (key == SDLK_UP) input.historyPressed = true;
    else if (key == SDLK_F12) screenshotRequested_ = true;
}

bool SdlPlatform::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::ToggleFullscreen() {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log(std::string("full screen could not be switched: ") + SDL_GetError());
    dirty_ = true;
    ReportWindow();
}

void SdlPlatform::ReportWindow() {
    if (!window_ || !windowObserver_) return;
    WindowState state;
    state.fullscreen = Fullscreen();
    // In full screen the size to remember is the window's own, not the screen's.
    if (!state.fullscreen) SDL_GetWindowSize(window_, &state.width, &state.height);
    windowObserver_(state);
}

void SdlPlatform::SaveScreenshotOf(Scene& scene) {
    screenshotRequested_ = false;
    // F12 writes into the data folder, beside the saves.
    if (DataFolder().empty()) return;
    std::string folder = DataFolder() + "/Screenshots";
    if (!EnsureFolder(folder)) {
        Log("screenshot: cannot make the folder " + folder);
        return;
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path = folder + "/bomnal-" + stamp + ".png";
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder + "/bomnal-" + stamp + "-" + std::to_string(n) + ".png";
    if (SaveScreenshot(scene, path)) Log("screenshot: " + path);
}

void SdlPlatform::ForgetFile(const std::string& file) {
    if (renderer_) renderer_->Forget(file);
    dirty_ = true;
}

void SdlPlatform::Wake() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

void SdlPlatform::SetNextTimer(double secondsFromNow) {
    timerDue_ = RealTime() + std::max(0.0, std::min(secondsFromNow, 3600.0));
}

void SdlPlatform::PollInput(InputState& input, bool& quit) {
    input = InputState{};
    quit = false;
    if (!window_) {
        quit = true;
        return;
    }
    // Wait for this frame's turn; an event ends the wait early.
    double interval = idleFrames_ >= kIdleFramesBeforeNap ? std::max(interval_, kNapInterval) : interval_;
    double now = RealTime();
    if (idleFrames_ >= kIdleFramesBeforeDeepNap)
        interval = std::clamp(timerDue_ - now, interval_, std::max(interval, kDeepNapInterval));
    // Never before the frame's time (input aside): a wait cut to whole milliseconds woke
    // up to 1 ms early, and the short frames made a two-frame wait take three.
    while (now < nextFrame_) {
        int ms = std::max(1, static_cast<int>(std::ceil((nextFrame_ - now) * 1000.0)));
        if (SDL_WaitEventTimeout(nullptr, ms) == 1) break;
        now = RealTime();
    }
    now = RealTime();
    // A late frame (the first one, which decodes a scene's pictures) leaves the frames'
    // times where they were, so the next few catch up at once instead of the whole game
    // running late by it; a longer stall starts the times afresh.
    nextFrame_ = std::max(nextFrame_ + interval, now - kCatchUpFrames * interval_);
    if (nextFrame_ > now + interval) nextFrame_ = now + interval;

    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        Handle(e, input, quit);
        any = true;
    }
    if (any) idleFrames_ = 0;
    input.pointerHeld = held_;
    input.pointerPosition = position_;
}

void SdlPlatform::Present(Scene* scene) {
    if (!scene || !renderer_) return;
    std::vector<DrawItem>& items = items_;
    Renderer::Collect(*scene, items);
    uint64_t digest = renderer_->Digest(items);
    if (!dirty_ && digest == lastDigest_ && !screenshotRequested_) {
        ++skipped_;
        ++idleFrames_;
        if (getenv("TRIMLOG") && skipped_ % 30 == 1) fprintf(stderr, "QUIET %d parked-pending=%d flag=%d\n", (int)skipped_, 0, (int)decodedSinceTrim_);
        if (renderer_->DecodeOneParked(items)) {
            decodedSinceTrim_ = true;
            return;
        }
        // The first quiet frame after images were decoded hands their buffers back.
        if (decodedSinceTrim_) {
            ReleaseFreedMemory();
            decodedSinceTrim_ = false;
        }
        return;
    }
    idleFrames_ = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    renderer_->Draw(items, FitCanvas(w, h), w, h);
    // Decoding and rendering text both free large buffers.
    if (renderer_->Stats().textureLoads > 0 || renderer_->Stats().textRenders > 0) decodedSinceTrim_ = true;
    SDL_RenderPresent(sdl_);
    if (observer_) observer_(items);
    renderer_->Sweep(600);
    if (screenshotRequested_) SaveScreenshotOf(*scene);
    lastDigest_ = digest;
    dirty_ = false;
    ++drawn_;
}

}  // namespace engine
