#include "engine/layout/Layout.h"

#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Widgets.h"
#include "engine/layout/BehaviourRegistry.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/render/RichText.h"
#include "engine/store/JsonRecord.h"

namespace engine {
namespace {

using nlohmann::json;

struct LayoutError {
    std::string message;
};

float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
bool Flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// The array under key, by reference: copying it would copy the whole subtree at every
// level of nesting.
const json& List(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Color ColorOf(const json& j, Color fallback) {
    if (j.is_string()) {
        if (auto c = ParseColorName(j.get<std::string>())) return *c;
        throw LayoutError{"bad colour " + j.dump()};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        Color c;
        c.r = j[0].get<float>();
        c.g = j[1].get<float>();
        c.b = j[2].get<float>();
        c.a = j.size() == 4 ? j[3].get<float>() : 1.0f;
        return c;
    }
    return fallback;
}

Sprite SpriteOf(const std::string& path) {
    if (path.empty()) return nullptr;
    Sprite s = ResourceLoader::LoadSprite(path);
    if (!s) Log("missing sprite " + path);
    return s;
}

class Builder {
public:
    Builder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    SceneObject* Build(const json& def, SceneObject& parent, SceneObject* base);
    // Sets an existing object from its entry: position, size, components, children.
    void Fill(SceneObject& o, const json& def, SceneObject* base);
    void Finish();

private:
    struct Bind {
        Behaviour* behaviour;
        json fields;
        SceneObject* base;
        std::string className;
    };
    struct Handler {
        SceneObject* object;
        json calls;
        SceneObject* base;
        bool slider;
    };

    void Components(SceneObject& o, const json& def, SceneObject* base);
    friend class BindVisitor;
    Scene& scene_;
    std::string file_;
    std::vector<Bind> binds_;
    std::vector<Handler> handlers_;

public:
    SceneObject* Resolve(const std::string& path, SceneObject* base, const std::string& what);
};

SceneObject* Builder::Resolve(const std::string& path, SceneObject* base, const std::string& what) {
    if (path.empty()) return nullptr;
    SceneObject* found = nullptr;
    if (path == ".") found = base;
    else if (path.rfind("./", 0) == 0 && base) found = base->FindPath(path.substr(2));
    else found = scene_.Root().FindPath(path);
    if (!found) throw LayoutError{"object path \"" + path + "\" for " + what + " names no object"};
    return found;
}

class BindVisitor : public FieldVisitor {
public:
    BindVisitor(Builder& b, const json& fields, SceneObject* base, std::string cls)
        : b_(b), fields_(fields), base_(base), cls_(std::move(cls)) {}

    template <class T>
    void Plain(const char* name, T& value) {
        auto it = fields_.find(name);
        if (it == fields_.end()) return;
        try {
            value = it->template get<T>();
        } catch (const json::exception&) {
            throw LayoutError{"field " + cls_ + "." + name + " has the wrong type"};
        }
    }
    void Field(const char* n, int& v) override { Plain(n, v); }
    void Field(const char* n, float& v) override { Plain(n, v); }
    void Field(const char* n, bool& v) override { Plain(n, v); }
    void Field(const char* n, std::string& v) override { Plain(n, v); }
    void Field(const char* n, std::vector<std::string>& v) override { Plain(n, v); }
    void Field(const char* n, std::vector<int>& v) override { Plain(n, v); }
    void Field(const char* n, std::vector<float>& v) override { Plain(n, v); }
    void Field(const char* n, Sprite& v) override {
        std::string path;
        Plain(n, path);
        if (!path.empty()) v = SpriteOf(path);
    }
    void Field(const char* n, std::vector<Sprite>& v) override {
        std::vector<std::string> paths;
        Plain(n, paths);
        if (fields_.contains(n)) {
            v.clear();
            for (auto& p : paths) v.push_back(SpriteOf(p));
        }
    }
    void Field(const char* n, Clip& v) override {
        std::string path;
        Plain(n, path);
        if (path.empty()) return;
        v = ResourceLoader::LoadClip(path);
        if (!v) Log("missing clip " + path);
    }
    void Field(const char* n, std::vector<Clip>& v) override {
        std::vector<std::string> paths;
        Plain(n, paths);
        if (!fields_.contains(n)) return;
        v.clear();
        for (auto& p : paths) {
            v.push_back(ResourceLoader::LoadClip(p));
            if (!v.back()) Log("missing clip " + p);
        }
    }
    void Ref(const char* n, SceneObject*& o) override {
        std::string path;
        Plain(n, path);
        if (fields_.contains(n)) o = b_.Resolve(path, base_, cls_ + "." + n);
    }
    void Ref(const char* n, std::vector<SceneObject*>& list) override {
        std::vector<std::string> paths;
        Plain(n, paths);
        if (!fields_.contains(n)) return;
        list.clear();
        for (auto& p : paths) list.push_back(b_.Resolve(p, base_, cls_ + "." + n));
    }

protected:
    bool Binding() const override { return true; }
    void MissingComponent(const char* n, SceneObject* o) override {
        throw LayoutError{"field " + cls_ + "." + n + ": object \"" + o->Path() + "\" lacks the component"};
    }

private:
    Builder& b_;
    const json& fields_;
    SceneObject* base_;
    std::string cls_;
};

void Builder::Components(SceneObject& o, const json& def, SceneObject* base) {
    if (auto it = def.find("image"); it != def.end()) {
        auto* img = o.AddComponent<Image>();
        img->sprite = SpriteOf(Str(*it, "sprite"));
        if (it->contains("color")) img->color = ColorOf((*it)["color"], img->color);
        img->enabled = Flag(*it, "enabled", true);
        img->preserveAspect = Flag(*it, "preserveAspect", false);
        img->raycastTarget = Flag(*it, "raycast", true);
        img->box = Flag(*it, "box", false);
    }
    if (auto it = def.find("text"); it != def.end()) ReadTextLabel(*it, *o.AddComponent<TextLabel>());
    if (auto it = def.find("button"); it != def.end()) {
        auto* b = o.AddComponent<Button>();
        b->interactable = Flag(*it, "interactable", true);
        b->pressedSprite = SpriteOf(Str(*it, "pressedSprite"));
        if (it->contains("disabledColor")) b->disabledColor = ColorOf((*it)["disabledColor"], b->disabledColor);
        if (it->contains("onClick")) handlers_.push_back({&o, (*it)["onClick"], base, false});
    }
    if (auto it = def.find("slider"); it != def.end()) {
        auto* s = o.AddComponent<Slider>();
        s->minValue = Num(*it, "min", 0);
        s->maxValue = Num(*it, "max", 1);
        s->SetValueWithoutNotify(Num(*it, "value", 0));
        s->interactable = Flag(*it, "interactable", true);
        if (it->contains("onValueChanged")) handlers_.push_back({&o, (*it)["onValueChanged"], base, true});
    }
    if (auto it = def.find("group"); it != def.end()) {
        auto* g = o.AddComponent<Group>();
        g->alpha = Num(*it, "alpha", 1);
        g->interactable = Flag(*it, "interactable", true);
    }
    if (auto it = def.find("animator"); it != def.end()) {
        auto* a = o.AddComponent<Animator>();
        for (auto& st : List(*it, "states")) {
            AnimatorState state;
            state.name = Str(st, "name");
            state.length = Num(st, "length", 0);
            state.loop = Flag(st, "loop", false);
            state.next = Str(st, "next");
            for (auto& f : List(st, "frames"))
                if (f.is_string()) state.frames.push_back(SpriteOf(f.get<std::string>()));
            a->states.push_back(std::move(state));
        }
        for (auto& tr : List(*it, "transitions")) {
            AnimatorTransition t;
            t.from = tr.contains("from") ? Str(tr, "from") : "*";
            t.to = Str(tr, "to");
            t.boolParam = Str(tr, "bool");
            t.boolValue = Flag(tr, "value", true);
            t.trigger = Str(tr, "trigger");
            a->transitions.push_back(std::move(t));
        }
        std::string initial = Str(*it, "initial");
        if (initial.empty() && !a->states.empty()) initial = a->states.front().name;
        if (!initial.empty()) a->Play(initial);
    }
    if (auto it = def.find("audio"); it != def.end()) {
        auto* ch = o.AddComponent<AudioChannel>();
        std::string clip = Str(*it, "clip");
        if (!clip.empty()) ch->clip = ResourceLoader::LoadClip(clip);
        ch->SetLoop(Flag(*it, "loop", false));
        ch->SetVolume(Num(*it, "volume", 1));
    }
    if (Flag(def, "mask", false)) o.AddComponent<Mask>();
    if (auto it = def.find("stack"); it != def.end()) {
        auto* st = o.AddComponent<VerticalStack>();
        st->spacing = Num(*it, "spacing", 0);
        st->padding = Num(*it, "padding", 0);
    }
    if (auto it = def.find("behaviours"); it != def.end()) {
        for (auto& bdef : *it) {
            std::string cls = Str(bdef, "class");
            const BehaviourClass* bc = BehaviourRegistry::Find(cls);
            if (!bc) throw LayoutError{"unknown behaviour class \"" + cls + "\" on \"" + o.Path() + "\""};
            Behaviour* b = bc->create().release();
            o.AddExistingComponent(std::unique_ptr<Component>(b));
            binds_.push_back({b, bdef.value("fields", json::object()), base ? base : &o, cls});
        }
    }
}

SceneObject* Builder::Build(const json& def, SceneObject& parent, SceneObject* base) {
    if (!def.is_object()) throw LayoutError{"an object entry is not a JSON object"};
    SceneObject* o = parent.AddChild(Str(def, "name"));
    Fill(*o, def, base);
    return o;
}

void Builder::Fill(SceneObject& o, const json& def, SceneObject* base) {
    o.SetActive(Flag(def, "active", true));
    if (auto it = def.find("pos"); it != def.end() && it->is_array() && it->size() >= 2)
        o.localPosition = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
    if (auto it = def.find("size"); it != def.end() && it->is_array() && it->size() == 2)
        o.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (auto it = def.find("pivot"); it != def.end() && it->is_array() && it->size() == 2)
        o.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    Components(o, def, base);
    for (auto& child : List(def, "children")) Build(child, o, base);
}

void Builder::Finish() {
    for (auto& bind : binds_) {
        BindVisitor v(*this, bind.fields, bind.base, bind.className);
        bind.behaviour->Fields(v);
    }
    for (auto& h : handlers_) {
        json calls = h.calls.is_array() ? h.calls : json::array({h.calls});
        for (auto& call : calls) {
            std::string method = Str(call, "method");  // "Class.Method"
            auto dot = method.find('.');
            std::string cls = method.substr(0, dot);
            std::string name = dot == std::string::npos ? "" : method.substr(dot + 1);
            const BehaviourClass* bc = BehaviourRegistry::Find(cls);
            if (!bc) throw LayoutError{"unknown behaviour class \"" + cls + "\" in a handler of \"" + h.object->Path() + "\""};
            auto m = bc->methods.find(name);
            if (m == bc->methods.end()) throw LayoutError{"unknown method \"" + method + "\""};
            SceneObject* target = Resolve(Str(call, "target"), h.base ? h.base : h.object, "a handler of \"" + h.object->Path() + "\"");
            if (!target || !bc->find(*target))
                throw LayoutError{"handler target of \"" + h.object->Path() + "\" carries no " + cls};
            Weak<SceneObject> weak = target->WeakSelf();
            auto find = bc->find;
            auto fn = m->second;
            json arg = call.contains("arg") ? call["arg"] : json();
            if (h.slider) {
                h.object->GetComponent<Slider>()->AddListener([weak, find, fn](float v) {
                    if (auto* t = weak.Get()) fn(*find(*t), json(v));
                });
            } else {
                auto* button = h.object->GetComponent<Button>();
                button->AddListener([weak, find, fn, arg] {
                    if (auto* t = weak.Get()) fn(*find(*t), arg);
                });
                button->handlers.push_back(method);
            }
        }
    }
    for (auto& bind : binds_) bind.behaviour->OnCreate();
}

}  // namespace

void ReadTextLabel(const json& def, TextLabel& t) {
    t.SetText(Str(def, "text"));
    t.fontSize = static_cast<int>(Num(def, "fontSize", static_cast<float>(t.fontSize)));
    t.bold = Flag(def, "bold", false);
    if (def.contains("color")) t.color = ColorOf(def["color"], t.color);
    std::string align = Str(def, "align");
    t.align = align == "center" ? TextAlign::Center : align == "right" ? TextAlign::Right : TextAlign::Left;
    std::string vertical = Str(def, "verticalAlign");
    t.verticalAlign = vertical == "middle"   ? TextVerticalAlign::Middle
                      : vertical == "bottom" ? TextVerticalAlign::Bottom
                                             : TextVerticalAlign::Top;
    t.lineSpacing = Num(def, "lineSpacing", t.lineSpacing);
    t.enabled = Flag(def, "enabled", true);
}

std::unique_ptr<Scene> BuildSceneFromLayout(const std::string& sceneName, int buildIndex, const std::string& file,
                                            const std::string& text) {
    auto parsed = ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        Log("layout " + file + ": malformed JSON");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(sceneName, buildIndex);
    try {
        static const json noTemplates = json::object();
        auto t = parsed->find("templates");
        const json& templates = t != parsed->end() && t->is_object() ? *t : noTemplates;
        for (auto& [name, def] : templates.items())
            scene->AddTemplate(name, std::make_shared<TemplateDef>(TemplateDef{name, file, def}));
        Builder builder(*scene, file);
        for (auto& def : List(*parsed, "objects")) builder.Build(def, scene->Root(), nullptr);
        builder.Finish();
    } catch (const LayoutError& e) {
        Log("layout " + file + ": " + e.message);
        return nullptr;
    } catch (const json::exception& e) {
        Log("layout " + file + ": " + e.what());
        return nullptr;
    }
    return scene;
}

std::unique_ptr<Scene> LoadSceneLayout(const std::string& sceneName, int buildIndex) {
    std::string path = "Scenes/" + sceneName;
    auto text = ResourceLoader::LoadText(path);
    if (!text) {
        Log("layout " + path + ": file not found");
        return nullptr;
    }
    return BuildSceneFromLayout(sceneName, buildIndex, path, *text);
}

SceneObject* InstantiateTemplate(Scene& scene, const TemplateDef& def, SceneObject& parent) {
    Builder builder(scene, def.file);
    SceneObject* made = nullptr;
    try {
        // The instance is the base of "./" paths inside the template.
        std::string name = Str(def.def, "name");
        made = parent.AddChild(name.empty() ? def.name : name);
        builder.Fill(*made, def.def, made);
        builder.Finish();
    } catch (const LayoutError& e) {
        Log("layout " + def.file + ": template " + def.name + ": " + e.message);
        if (made) made->Destroy();
        return nullptr;
    } catch (const json::exception& e) {
        Log("layout " + def.file + ": template " + def.name + ": " + e.what());
        if (made) made->Destroy();
        return nullptr;
    }
    return made;
}

}  // namespace engine
