#pragma once
// What the frame loop needs from the machine: events, drawing, real time. The SDL
// front end and the headless backend implement it.
#include <optional>
#include <string>

#include "engine/base/Input.h"

namespace engine {

class Scene;

// A screen the game asks for (the logo asks for 1920 × 1080 full screen).
struct ScreenRequest {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Fills this frame's input; sets quit when the window was closed.
    virtual void PollInput(InputState& input, bool& quit) = 0;
    // Draws the scene (or nothing when nothing changed).
    virtual void Present(Scene* scene) {}
    // Seconds since some fixed moment, for the real frame time.
    virtual double RealTime() = 0;
    // True once each time the app was sent to the background since the last call.
    bool TakeBackgrounded() {
        bool b = backgrounded_;
        backgrounded_ = false;
        return b;
    }
    // Phones take the requested screen; on desktop the window the player chose (size,
    // full screen or not) wins, so the request is only recorded.
    virtual void RequestScreen(const ScreenRequest& request) { lastScreenRequest_ = request; }
    const std::optional<ScreenRequest>& LastScreenRequest() const { return lastScreenRequest_; }
    virtual bool IsPhone() const { return false; }
    // A file on disk changed: whatever was made from it is made again at its next draw.
    virtual void ForgetFile(const std::string& file) {}
    // Seconds until the earliest timed wait of the routines is due (infinite for none),
    // given before each PollInput, so an idle window can sleep until then.
    virtual void SetNextTimer(double secondsFromNow) {}


protected:
    void MarkBackgrounded() { backgrounded_ = true; }
    std::optional<ScreenRequest> lastScreenRequest_;

private:
    bool backgrounded_ = false;
};

// No window: input is whatever the driver queued for the next frame.
class HeadlessPlatform : public Platform {
public:
    void PollInput(InputState& input, bool& quit) override;
    double RealTime() override { return 0; }

    // Input for the next frame only.
    void QueueTap(Vec2 canvasPosition);
    void QueuePress(Vec2 canvasPosition);
    void QueueRelease(Vec2 canvasPosition);
    void QueueBack();
    void QueueAdvance();
    void QueueHistory();
    void QueueQuit() { quit_ = true; }
    // The app goes to the background before the next frame, as a phone sends it.
    void QueueBackground() { MarkBackgrounded(); }

private:
    InputState next_;
    bool held_ = false;
    Vec2 position_;
    bool quit_ = false;
};

}  // namespace engine
