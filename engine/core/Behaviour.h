#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

class FieldVisitor;

// A game class attached to a scene object. Callbacks: OnCreate at creation, OnStart
// before its first frame, OnFrame each frame while its object is active, OnQuit when
// the app quits, OnPause when the platform sends the app to the background (a phone may
// end it there without a quit).
class Behaviour : public Component, public RoutineOwner {
public:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnQuit() {}
    virtual void OnPause() {}

    // Declares the fields that layouts set and state dumps show, once, by name.
    virtual void Fields(FieldVisitor& v) {}
    virtual const char* ClassName() const = 0;

    bool started = false;
};

}  // namespace engine
