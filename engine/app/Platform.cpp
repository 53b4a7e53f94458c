/*
 * Plays queued input back one frame at a time: PollInput hands over next_ and clears it, so a
 * press shows in one frame, while the held state, position and quit flag last until changed.
 */
#include "engine/app/Platform.h"

namespace engine {

void HeadlessPlatform::PollInput(InputState& input, bool& quit) {
    input = next_;
    input.pointerHeld = held_;
    input.pointerPosition = position_;
    next_ = InputState{};
    quit = quit_;
}

void HeadlessPlatform::QueueTap(Vec2 p) {
    // Down and up in one frame, as a quick tap on a touch screen.
    next_.pointerPressed = true;
    // held_ is left alone, so a tap does not start a hold.
    next_.pointerReleased = true;
    position_ = p;
}

void HeadlessPlatform::QueuePress(Vec2 p) {
    next_.pointerPressed = true;
    held_ = true;
    position_ = p;
}

void HeadlessPlatform::QueueRelease(Vec2 p) {
    next_.pointerReleased = true;
    held_ = false;
    position_ = p;
}

void HeadlessPlatform::QueueBack() { next_.backPressed = true; }

void HeadlessPlatform::QueueAdvance() { next_.advancePressed = true; }

void HeadlessPlatform::QueueHistory() { next_.historyPressed = true; }

}  // namespace engine
