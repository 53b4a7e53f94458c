#pragma once
// engine/core/ may include engine/base, engine/routine and engine/assets. No engine folder includes upward.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct TemplateDef;

class Ticking {
public:
    virtual ~Ticking() = default;
    virtual void Tick(float dt) = 0;
};

// One loaded scene: a root object, the behaviours in creation order, its templates.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    SceneObject& Root() { return *root_; }

    // The first active object with this name, depth-first in scene order.
    SceneObject* Find(const std::string& name) const;
    SceneObject* FindPath(const std::string& path) const { return root_->FindPath(path); }

    template <class T>
    T* FindComponent(bool activeOnly = true) const {
        T* found = nullptr;
        Walk(*root_, [&](SceneObject& o) {
            if (found || (activeOnly && !o.ActiveInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> all;
        Walk(*root_, [&](SceneObject& o) {
            for (auto& c : o.Components())
                if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
        });
        return all;
    }
    static void Walk(SceneObject& from, const std::function<void(SceneObject&)>& visit);

    // Behaviours register themselves here when attached; creation order is call order.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

    // Components that advance with time (animators) register here.
    void RegisterTicking(Component* c);
    void UnregisterTicking(Component* c);

    void RunStarts();
    void RunFrames();
    void RunQuits();
    void RunPauses();
    void TickAnimators(float dt);

    void MarkForDestroy(SceneObject* object);
    void FlushDestroys();

    // Templates: named sub-trees of the layout, instantiated on demand.
    void AddTemplate(std::string name, std::shared_ptr<const TemplateDef> def);
    std::shared_ptr<const TemplateDef> GetTemplate(const std::string& name) const;
    using Instantiator = std::function<SceneObject*(Scene&, const TemplateDef&, SceneObject& parent)>;
    static void SetInstantiator(Instantiator f);
    SceneObject* Instantiate(const std::string& templateName, SceneObject& parent);
    SceneObject* Instantiate(const TemplateDef& def, SceneObject& parent);

    bool destroyed = false;

private:
    std::string name_;
    int buildIndex_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Behaviour*> behaviours_;
    std::vector<class Ticking*> ticking_;
    bool behavioursDirty_ = false;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<std::pair<std::string, std::shared_ptr<const TemplateDef>>> templates_;
};

// The active scene, or null between scenes.
Scene* ActiveScene();
void SetActiveScene(Scene* scene);

}  // namespace engine
