/*
 * A node of the scene tree that owns its children and components and points back to its parent and
 * scene without owning them. Attach and the destructor keep the scene's lists in step with the
 * components. Destroy only flags and queues the object; the scene later takes it out through
 * DetachChild and frees it.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/routine/Scheduler.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), token_(std::make_shared<int>(0)) {}

SceneObject::~SceneObject() {
    // Weak references read empty from here on, before anything is torn down.
    token_.reset();
    // Routines are stopped and components unregistered while all of them are still whole: the
    // dynamic casts, here and in UnregisterTicking, need live objects.
    for (auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            b->StopAllRoutines();
            if (scene_) scene_->UnregisterBehaviour(b);
        }
        if (scene_) scene_->UnregisterTicking(c.get());
    }
    StopAllRoutines();
    // Children go first, while this object's components still exist.
    children_.clear();
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Returns 0 for an object without a parent, so that alone does not prove it is a first child.
int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

SceneObject* SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name), scene_);
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The child lives on the heap, so this pointer survives growth of the vector.
    return children_.back().get();
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindPath(const std::string& path) const {
    const SceneObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped: "a//b" and "/a/b/" both mean "a/b", and an empty path gives
        // this object itself.
        if (!part.empty()) at = at->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    if (!parent_) return name_;
    // The root's name is left out, so root.FindPath(Path()) leads back here unless an earlier
    // sibling on the way has the same name or a name contains a slash.
    if (!parent_->parent_) return name_;  // children of the root start the path
    return parent_->Path() + "/" + name_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Set before registration, since the scene reads Object() on each registered behaviour.
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (scene_) {
        if (auto* b = dynamic_cast<Behaviour*>(raw)) scene_->RegisterBehaviour(b);
        scene_->RegisterTicking(raw);
    }
}

void SceneObject::Destroy() {
    // Repeated calls queue the object once.
    if (destroyPending_) return;
    destroyPending_ = true;
    if (scene_) scene_->MarkForDestroy(this);
}

// Hands ownership to the caller, so dropping the result frees the whole sub-tree. Gives null when
// the object is not a direct child.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

}  // namespace engine
