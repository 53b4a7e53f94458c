#pragma once
// One declaration of a behaviour's fields serves both directions: layouts set them
// (values and scene references by object path) and state dumps read them.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"

namespace engine {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, std::vector<std::string>& value) = 0;
    virtual void Field(const char* name, std::vector<int>& value) = 0;
    virtual void Field(const char* name, std::vector<float>& value) = 0;
    virtual void Field(const char* name, Sprite& value) = 0;
    virtual void Field(const char* name, std::vector<Sprite>& value) = 0;
    virtual void Field(const char* name, Clip& value) = 0;
    virtual void Field(const char* name, std::vector<Clip>& value) = 0;
    // A scene object by path.
    virtual void Ref(const char* name, SceneObject*& object) = 0;
    virtual void Ref(const char* name, std::vector<SceneObject*>& objects) = 0;
    // A record of fields nested under one name: dumps show it as an object; layouts leave it.
    virtual void Record(const char* name, const std::function<void(FieldVisitor&)>& fields) {}

    // A component of the object at a path; the object must carry one.
    template <class T>
    void Ref(const char* name, T*& component) {
        SceneObject* object = component ? component->ObjectPtr() : nullptr;
        Ref(name, object);
        if (Binding()) component = object ? object->GetComponent<T>() : nullptr;
        if (Binding() && object && !component) MissingComponent(name, object);
    }

    // A reference the behaviour cannot work without: a layout that leaves it out, or
    // gives an empty path, fails to load instead of leaving a null to check at use.
    template <class T>
    void Required(const char* name, T*& ref) {
        Ref(name, ref);
        if (!ref) MissingRequired(name);
    }

protected:
    virtual bool Binding() const = 0;
    virtual void MissingComponent(const char* name, SceneObject* object) {}
    virtual void MissingRequired(const char* name) {}  // binding: a fault; a dump: nothing
};

}  // namespace engine
