#pragma once
#include "engine/base/Vec.h"

namespace engine {

// Input as the game sees it in one frame. Positions are canvas pixels of the
// 1920 × 1080 canvas, origin at the top-left corner, y downwards.
struct InputState {
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    bool pointerHeld = false;
    Vec2 pointerPosition;
    bool backPressed = false;
    bool advancePressed = false;  // Space, Enter or the wheel turned down: go on, as a tap would
    bool historyPressed = false;  // the up key or the wheel turned up: look back
};

class Input {
public:
    static const InputState& State();
    static bool GetPointerDown() { return State().pointerPressed; }
    static bool GetPointerUp() { return State().pointerReleased; }
    static Vec2 PointerPosition() { return State().pointerPosition; }
    static bool GetBackKeyDown() { return State().backPressed; }
    static bool GetAdvanceDown() { return State().advancePressed; }
    static bool GetHistoryDown() { return State().historyPressed; }

    static void Set(const InputState& state);
};

}  // namespace engine
