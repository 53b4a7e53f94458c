#pragma once
// Manager access for game classes that the whole scene reaches by class:
// the class-level instance; else an existing object of the class in the scene; else
// a new scene object named after the class carrying a new instance. With no scene
// loaded at all the new instance is logged and kept outside every scene.
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"

namespace engine {

template <class T>
class Manager {
public:
    // Called by the class when an instance is created, so later lookups find it at once.
    static void SetInstance(T* instance) {
        Slot() = instance ? Weak<T>(instance, instance->Object().Token()) : Weak<T>();
    }
    static T* Existing() {
        if (T* t = Slot().Get()) return t;
        Scene* scene = ActiveScene();
        if (!scene) return nullptr;
        if (T* t = scene->FindComponent<T>(false)) {
            SetInstance(t);
            return t;
        }
        return nullptr;
    }
    static T& Get() {
        if (T* t = Existing()) return *t;
        Scene* scene = ActiveScene();
        static Scene* outside = nullptr;
        if (!scene && !outside) outside = new Scene("", -1);  // never destroyed: it outlives every App
        SceneObject* object = (scene ? scene : outside)->Root().AddChild("");
        T* t = object->AddComponent<T>();
        object->SetName(t->ClassName());
        if (!scene) Log(std::string("engine: ") + t->ClassName() + " made with no scene loaded: nothing steps or draws it; load a scene first");
        SetInstance(t);
        t->OnCreate();
        return *t;
    }

private:
    static Weak<T>& Slot() {
        static Weak<T> slot;
        return slot;
    }
};

}  // namespace engine
