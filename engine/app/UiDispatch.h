#pragma once
// Turns the pointer into button clicks and slider drags, like a UI event system:
// the topmost raycast target under the pointer receives it.
#include "engine/base/Input.h"
#include "engine/core/Weak.h"

namespace engine {

class Scene;
class SceneObject;

class UiDispatch {
public:
    void Dispatch(Scene& scene, const InputState& input);
    // The topmost object under the point that takes pointer events, or null.
    static SceneObject* HitTest(Scene& scene, Vec2 point);

private:
    Weak<SceneObject> pressed_;
    Weak<SceneObject> dragging_;
};

}  // namespace engine
