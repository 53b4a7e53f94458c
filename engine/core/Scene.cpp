/*
 * Owns the object tree and drives its behaviours through raw pointers that SceneObject registers
 * and unregisters. Callbacks may create objects while a list is being walked, so the loops go by
 * index and not by iterator. Destruction is deferred: MarkForDestroy queues an object and
 * FlushDestroys frees it later. Templates are stored by name and built by a process-wide
 * instantiator.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
Scene* g_active = nullptr;
Scene::Instantiator g_instantiator;
}  // namespace

Scene* ActiveScene() { return g_active; }
void SetActiveScene(Scene* scene) { g_active = scene; }

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), root_(std::make_unique<SceneObject>("", this)) {}

Scene::~Scene() {
    destroyed = true;
    // Freed by hand because the objects' destructors unregister from behaviours_ and ticking_.
    // Those members are declared after root_, so they would already be gone if root_ were left to
    // member destruction.
    root_.reset();
    if (g_active == this) g_active = nullptr;
}

void Scene::Walk(SceneObject& from, const std::function<void(SceneObject&)>& visit) {
    visit(from);
    for (size_t i = 0; i < from.Children().size(); ++i) Walk(*from.Children()[i], visit);
}

namespace {
SceneObject* FindActive(SceneObject& at, const std::string& name) {
    if (!at.ActiveSelf()) return nullptr;
    // The root has no parent and is never returned, even when the name matches.
    if (at.Name() == name && at.Parent()) return &at;
    for (auto& c : at.Children())
        if (auto* found = FindActive(*c, name)) return found;
    return nullptr;
}
}  // namespace

SceneObject* Scene::Find(const std::string& name) const { return FindActive(*root_, name); }

void Scene::RegisterBehaviour(Behaviour* b) { behaviours_.push_back(b); }

void Scene::UnregisterBehaviour(Behaviour* b) {
    for (auto& slot : behaviours_)
        if (slot == b) {
            // The slot is emptied, not erased, so indices stay valid for a loop that is running;
            // RunFrames compacts the list afterwards.
            slot = nullptr;
            behavioursDirty_ = true;
        }
}

void Scene::RegisterTicking(Component* c) {
    if (auto* t = dynamic_cast<Ticking*>(c)) ticking_.push_back(t);
}

void Scene::UnregisterTicking(Component* c) {
    if (auto* t = dynamic_cast<Ticking*>(c)) std::erase(ticking_, t);
}

void Scene::RunStarts() {
    // The size is read anew on each pass, so behaviours attached by an OnStart are started in this
    // same call. Inactive ones are skipped and tried again next time.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started || !b->Object().ActiveInHierarchy()) continue;
        // Set before the call, so a nested RunStarts would not start it twice.
        b->started = true;
        b->OnStart();
    }
}

void Scene::RunFrames() {
    // The count is fixed first: behaviours attached during this frame wait for the next one, after
    // RunStarts has reached them.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started || !b->Object().ActiveInHierarchy()) continue;
        b->OnFrame();
    }
    if (behavioursDirty_) {
        std::erase(behaviours_, nullptr);
        behavioursDirty_ = false;
    }
}

void Scene::RunQuits() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) b->OnQuit();
}

void Scene::RunPauses() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) b->OnPause();
}

void Scene::TickAnimators(float dt) {
    for (size_t i = 0; i < ticking_.size(); ++i) ticking_[i]->Tick(dt);
}

void Scene::MarkForDestroy(SceneObject* object) { pendingDestroy_.push_back(object); }

void Scene::FlushDestroys() {
    // Repeats because destructors run below may mark further objects, which land in the emptied
    // queue.
    while (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Pick the topmost pending objects first: deleting one frees its pending descendants.
        std::vector<SceneObject*> roots;
        for (SceneObject* object : pending) {
            bool ancestorPending = false;
            for (SceneObject* p = object->Parent(); p; p = p->Parent())
                if (p->IsDestroyPending()) ancestorPending = true;
            // The root has no parent and so is never freed here. The search guards against an
            // object queued twice, which would otherwise be used after its deletion.
            if (!ancestorPending && object->Parent() &&
                std::find(roots.begin(), roots.end(), object) == roots.end())
                roots.push_back(object);
        }
        for (SceneObject* object : roots) {
            // Detached first, so the parent's list no longer holds the object while its destructor
            // runs.
            auto owned = object->Parent()->DetachChild(object);
            owned.reset();
        }
    }
}

void Scene::AddTemplate(std::string name, std::shared_ptr<const TemplateDef> def) {
    templates_.emplace_back(std::move(name), std::move(def));
}

std::shared_ptr<const TemplateDef> Scene::GetTemplate(const std::string& name) const {
    // With duplicate names the template added first wins.
    for (auto& [n, def] : templates_)
        if (n == name) return def;
    return nullptr;
}

void Scene::SetInstantiator(Instantiator f) { g_instantiator = std::move(f); }

SceneObject* Scene::Instantiate(const std::string& templateName, SceneObject& parent) {
    // The local shared pointer keeps the definition alive while the instantiator runs.
    auto def = GetTemplate(templateName);
    return def ? Instantiate(*def, parent) : nullptr;
}

SceneObject* Scene::Instantiate(const TemplateDef& def, SceneObject& parent) {
    return g_instantiator ? g_instantiator(*this, def, parent) : nullptr;
}

}  // namespace engine
