#pragma once
#include "engine/core/Weak.h"

namespace engine {

class SceneObject;

// A part of a scene object: a widget or a behaviour.
class Component {
public:
    virtual ~Component() = default;
    SceneObject& Object() const { return *object_; }
    SceneObject* ObjectPtr() const { return object_; }

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

}  // namespace engine
