#pragma once
// The real window: SDL events become the frame's input, the scene is drawn through
// the letterbox, and a frame in which nothing visible changed draws nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "engine/app/Platform.h"
#include "engine/app/RendererChoice.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {


// The window as the player left it, for the next start.
struct WindowState {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    std::string title = "봄날";
};

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window and its renderer; false (logged) when there is no display.
    bool Open(const WindowOptions& options);
    void Close();

    // Waits for the frame's turn (woken early by input), then gathers the events.
    void PollInput(InputState& input, bool& quit) override;
    void SetNextTimer(double secondsFromNow) override;
    void ForgetFile(const std::string& file) override;
    // Safe from any thread: ends the current frame's wait, as an event would.
    static void Wake();
    void Present(Scene* scene) override;
    double RealTime() override;
    void RequestScreen(const ScreenRequest& request) override;
    bool IsPhone() const override;

    // The mapping from window pixels to canvas pixels for the window's present size.
    Letterbox WindowLetterbox() const;
    // Frames actually drawn and frames skipped because nothing changed.
    uint64_t FramesDrawn() const { return drawn_; }
    uint64_t FramesSkipped() const { return skipped_; }
    SDL_Window* Window() const { return window_; }
    // Called with the items of each frame right after it reached the screen.
    void SetPresentObserver(std::function<void(const std::vector<DrawItem>&)> observer) { observer_ = std::move(observer); }
    // Shortest time between frames; 0 draws as fast as vsync allows.
    void SetFrameInterval(double seconds) { interval_ = seconds; }
    // Called when the player resizes the window or switches full screen (F11, Alt+Enter).
    void SetWindowObserver(std::function<void(const WindowState&)> observer) { windowObserver_ = std::move(observer); }
    void ToggleFullscreen();
    bool Fullscreen() const;

private:
    void Handle(const SDL_Event& e, InputState& input, bool& quit);
    void Point(float windowX, float windowY);
    void HandleKey(const SDL_Event& e, InputState& input);
    void ReportWindow();
    void SaveScreenshotOf(Scene& scene);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool ownsVideo_ = false;
    bool held_ = false;
    bool hasFinger_ = false;
    int64_t finger_ = 0;
    Vec2 position_;
    uint64_t lastDigest_ = 0;
    bool dirty_ = true;
    int idleFrames_ = 0;
    bool decodedSinceTrim_ = false;
    double timerDue_ = 0;  // real time of the routines' earliest timer
    double interval_ = 1.0 / 60.0;
    double nextFrame_ = 0;
    uint64_t drawn_ = 0;
    uint64_t skipped_ = 0;
    std::function<void(const std::vector<DrawItem>&)> observer_;
    std::function<void(const WindowState&)> windowObserver_;
    bool screenshotRequested_ = false;
    std::vector<DrawItem> items_;
};

}  // namespace engine
