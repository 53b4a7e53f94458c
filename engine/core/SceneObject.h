#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Vec.h"
#include "engine/core/Weak.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

class Scene;

// A node of the scene tree. Position is local: relative to the parent's centre, y up,
// in canvas units; size is the layout size. Children are owned by their parent.
// The pivot is the point of the object's rectangle that its position places (0..1 from
// the left and from the bottom; the centre by default): a bubble pinned by its left
// edge, or a list pinned by its bottom, keeps that edge in place as it is resized.
class SceneObject : public RoutineOwner {
public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    Vec3 localPosition;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    // The centre of the rectangle relative to the parent's centre: where children start.
    Vec2 LocalCentre() const {
        return {localPosition.x + (0.5f - pivot.x) * size.x, localPosition.y + (0.5f - pivot.y) * size.y};
    }

    SceneObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    int SiblingIndex() const;

    SceneObject* AddChild(std::string name);
    // The first child (not deeper) with this name, active or not.
    SceneObject* FindChild(const std::string& name) const;
    // A path of child names joined by '/'.
    SceneObject* FindPath(const std::string& path) const;
    // The names from the scene root joined by '/'.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Takes ownership of a component made elsewhere (layouts create behaviours by class name).
    void AddExistingComponent(std::unique_ptr<Component> component) { Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Weak<T> GetWeak() const {
        return Weak<T>(GetComponent<T>(), token_);
    }
    Weak<SceneObject> WeakSelf() { return Weak<SceneObject>(this, token_); }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const LifetimeToken& Token() const { return token_; }

    // Deferred to the end of the frame; the object stays findable and counted until then.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

    std::string name_;
    bool active_ = true;
    bool destroyPending_ = false;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifetimeToken token_;
};

// A component of an object that may be missing (an unset reference): null then.
template <class T>
T* ComponentOf(const SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace engine
