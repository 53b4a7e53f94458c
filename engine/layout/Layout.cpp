/*
 * Turns layout JSON into live scene objects, either a whole scene or one template instance added
 * to an existing scene. Loading a scene parses the text, stores the templates, checks the entire
 * document and only then builds. Building has two stages: the object tree and its components come
 * first, while field values and handler calls are queued; finishing then resolves the queued
 * paths, since they may name objects that come later in the file. A fault at any stage is thrown
 * up to the entry point, which logs it and returns null, so callers do not receive a partly built
 * result.
 */
#include "engine/layout/Layout.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Widgets.h"
#include "engine/layout/BehaviourRegistry.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/core/RichText.h"
#include "engine/store/JsonRecord.h"

namespace engine {
namespace {

using nlohmann::json;

// Lets a helper give up from any depth with a message that already names the object and key.
// CheckLayout, BuildSceneFromLayout and InstantiateTemplate catch it, so it does not leave this
// file.
struct LayoutError {
    std::string message;
};

// A value of the wrong type counts as missing: "fontSize": "big" gives the fallback. The strict
// check compares key names, not the types of such values, so nothing is reported.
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
    // Static because the function returns a reference, which must outlive the call.
    static const json empty = json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts a colour name or 3 to 4 numbers; [1, 0.5, 0] gets alpha 1. An unknown name is a fault,
// and a component that is not a number throws a JSON exception, but any other shape quietly gives
// the fallback.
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

// A sprite that cannot be loaded is logged and comes back null, and the layout still loads. An
// empty path means no sprite was asked for, so it is not logged.
Sprite SpriteOf(const std::string& path) {
    if (path.empty()) return nullptr;
    Sprite s = ResourceLoader::LoadSprite(path);
    if (!s) Log("missing sprite " + path);
    return s;
}

// ---------------------------------------------------------------- the strict check
// Everything a layout says is checked when it loads, templates included, so a typing
// slip is a load fault naming the object and key instead of a silently ignored line.

using Keys = std::initializer_list<const char*>;
// A key the builder reads (Fill, the widget readers, ReadTextLabel) goes into its list here too.
const Keys kObjectKeys = {"name", "active", "pos", "pivot", "size", "mask", "behaviours", "children"};  // and the widgets
const Keys kImageKeys = {"sprite", "color", "enabled", "preserveAspect", "raycast", "box"};
const Keys kTextKeys = {"text", "fontSize", "bold", "color", "align", "verticalAlign", "lineSpacing", "enabled"};
const Keys kButtonKeys = {"interactable", "pressedSprite", "disabledColor", "onClick"};
const Keys kSliderKeys = {"min", "max", "value", "interactable", "onValueChanged"};
const Keys kGroupKeys = {"alpha", "interactable"};
const Keys kAnimatorKeys = {"states", "transitions", "initial"};
const Keys kStateKeys = {"name", "length", "loop", "next", "frames"};
const Keys kTransitionKeys = {"from", "to", "bool", "value", "trigger"};
const Keys kAudioKeys = {"clip", "loop", "volume"};
const Keys kStackKeys = {"spacing", "padding"};
const Keys kBehaviourKeys = {"class", "fields"};
const Keys kCallKeys = {"target", "method", "arg"};

// A button's or slider's calls, bound once the whole tree exists.
struct PendingHandler {
    SceneObject* object;
    // One call object or a list of them, copied as the layout wrote it; Finish() brings both forms
    // to a list.
    json calls;
    // The object that "./" targets start from; null for objects of a scene file, where the
    // widget's own object is used.
    SceneObject* base;
    bool slider;
};
using Handlers = std::vector<PendingHandler>;

void ReadImage(SceneObject& o, const json& e, SceneObject*, Handlers&) {
    auto* img = o.AddComponent<Image>();
    img->sprite = SpriteOf(Str(e, "sprite"));
    if (e.contains("color")) img->color = ColorOf(e["color"], img->color);
    img->enabled = Flag(e, "enabled", true);
    img->preserveAspect = Flag(e, "preserveAspect", false);
    img->raycastTarget = Flag(e, "raycast", true);
    img->box = Flag(e, "box", false);
}

void ReadText(SceneObject& o, const json& e, SceneObject*, Handlers&) { ReadTextLabel(e, *o.AddComponent<TextLabel>()); }

void ReadButton(SceneObject& o, const json& e, SceneObject* base, Handlers& handlers) {
    auto* b = o.AddComponent<Button>();
    b->interactable = Flag(e, "interactable", true);
    b->pressedSprite = SpriteOf(Str(e, "pressedSprite"));
    if (e.contains("disabledColor")) b->disabledColor = ColorOf(e["disabledColor"], b->disabledColor);
    // Only queued here: the target may be an object that has not been built yet.
    if (e.contains("onClick")) handlers.push_back({&o, e["onClick"], base, false});
}

void ReadSlider(SceneObject& o, const json& e, SceneObject* base, Handlers& handlers) {
    auto* s = o.AddComponent<Slider>();
    s->minValue = Num(e, "min", 0);
    s->maxValue = Num(e, "max", 1);
    // Has to follow the range, because the value is clamped to it: with max 10, a value of 5 set
    // any earlier would be cut to the default maximum of 1.
    s->SetValueWithoutNotify(Num(e, "value", 0));
    s->interactable = Flag(e, "interactable", true);
    if (e.contains("onValueChanged")) handlers.push_back({&o, e["onValueChanged"], base, true});
}

void ReadGroup(SceneObject& o, const json& e, SceneObject*, Handlers&) {
    auto* g = o.AddComponent<Group>();
    g->alpha = Num(e, "alpha", 1);
    g->interactable = Flag(e, "interactable", true);
}

void ReadAnimator(SceneObject& o, const json& e, SceneObject*, Handlers&) {
    auto* a = o.AddComponent<Animator>();
    for (auto& st : List(e, "states")) {
        AnimatorState state;
        state.name = Str(st, "name");
        state.length = Num(st, "length", 0);
        state.loop = Flag(st, "loop", false);
        state.next = Str(st, "next");
        for (auto& f : List(st, "frames"))
            if (f.is_string()) state.frames.push_back(SpriteOf(f.get<std::string>()));
        a->states.push_back(std::move(state));
    }
    for (auto& tr : List(e, "transitions")) {
        AnimatorTransition t;
        // Leaving the key out means any state.
        t.from = tr.contains("from") ? Str(tr, "from") : "*";
        t.to = Str(tr, "to");
        t.boolParam = Str(tr, "bool");
        t.boolValue = Flag(tr, "value", true);
        t.trigger = Str(tr, "trigger");
        a->transitions.push_back(std::move(t));
    }
    std::string initial = Str(e, "initial");
    if (initial.empty() && !a->states.empty()) initial = a->states.front().name;
    // Playing at once puts the first frame on the image before the first tick. This relies on the
    // animator being attached already and on the image having been added before it.
    if (!initial.empty()) a->Play(initial);
}

void ReadAudio(SceneObject& o, const json& e, SceneObject*, Handlers&) {
    auto* ch = o.AddComponent<AudioChannel>();
    std::string clip = Str(e, "clip");
    if (!clip.empty()) ch->clip = ResourceLoader::LoadClip(clip);
    ch->SetLoop(Flag(e, "loop", false));
    ch->SetVolume(Num(e, "volume", 1));
}

void ReadStack(SceneObject& o, const json& e, SceneObject*, Handlers&) {
    auto* st = o.AddComponent<VerticalStack>();
    st->spacing = Num(e, "spacing", 0);
    st->padding = Num(e, "padding", 0);
}

// One entry per widget an object entry may carry: the keys its reader reads (all the
// strict check lets through) and the reader, in the order the components are added.
struct Widget {
    const char* key;
    const Keys& keys;
    void (*read)(SceneObject& o, const json& entry, SceneObject* base, Handlers& handlers);
};
// The order matters: "image" comes before "animator" because starting an animation looks for the
// Image on the same object. A new widget needs its key list, its reader and a row here.
const Widget kWidgets[] = {
    {"image", kImageKeys, ReadImage},
    {"text", kTextKeys, ReadText},
    {"button", kButtonKeys, ReadButton},
    {"slider", kSliderKeys, ReadSlider},
    {"group", kGroupKeys, ReadGroup},
    {"animator", kAnimatorKeys, ReadAnimator},
    {"audio", kAudioKeys, ReadAudio},
    {"stack", kStackKeys, ReadStack},
};

// widgets: whether the entry is an object entry, which may also carry each widget.
void KnownKeys(const json& entry, Keys keys, const std::string& where, bool widgets = false) {
    if (!entry.is_object()) throw LayoutError{where + " is not a JSON object"};
    // A plain name, not a structured binding: clang 14 cannot capture those in a lambda.
    for (auto& item : entry.items()) {
        const std::string& key = item.key();
        auto named = [&](const char* k) { return key == k; };
        // Widget names pass only where the entry is an object entry: "image" is fine beside "pos",
        // but inside a "button" entry it is an unknown key.
        if (std::none_of(keys.begin(), keys.end(), named) &&
            !(widgets && std::any_of(std::begin(kWidgets), std::end(kWidgets), [&](const Widget& w) { return named(w.key); })))
            throw LayoutError{where + ": unknown key \"" + key + "\""};
    }
}

// The names a class's Fields() declares, read once per class from a throwaway instance.
class FieldNames : public FieldVisitor {
public:
    // Record() is not overridden and does nothing by default, so names nested in a record are not
    // collected and a layout that gives one is refused.
    std::set<std::string> names;
    std::vector<std::string> required;
    void Field(const char* n, int&) override { names.insert(n); }
    void Field(const char* n, float&) override { names.insert(n); }
    void Field(const char* n, bool&) override { names.insert(n); }
    void Field(const char* n, std::string&) override { names.insert(n); }
    void Field(const char* n, std::vector<std::string>&) override { names.insert(n); }
    void Field(const char* n, std::vector<int>&) override { names.insert(n); }
    void Field(const char* n, std::vector<float>&) override { names.insert(n); }
    void Field(const char* n, Sprite&) override { names.insert(n); }
    void Field(const char* n, std::vector<Sprite>&) override { names.insert(n); }
    void Field(const char* n, Clip&) override { names.insert(n); }
    void Field(const char* n, std::vector<Clip>&) override { names.insert(n); }
    void Ref(const char* n, SceneObject*&) override { names.insert(n); }
    void Ref(const char* n, std::vector<SceneObject*>&) override { names.insert(n); }

protected:
    bool Binding() const override { return false; }
    // In a new instance a required reference is still null, so Required() reports it here. That is
    // how the list is gathered without any layout values.
    void MissingRequired(const char* n) override { required.push_back(n); }
};

// Cached by class name, and the returned reference stays valid because map entries do not move.
// The instance is not attached to an object, so a class's Fields() must do no more than declare
// and must not rely on having one.
const FieldNames& DeclaredFields(const std::string& cls, const BehaviourClass& bc) {
    static std::map<std::string, FieldNames> cache;
    auto it = cache.find(cls);
    if (it != cache.end()) return it->second;
    FieldNames visitor;
    bc.create()->Fields(visitor);
    return cache.emplace(cls, std::move(visitor)).first->second;
}

void CheckBehaviour(const json& entry, const std::string& where) {
    KnownKeys(entry, kBehaviourKeys, where + " behaviour");
    std::string cls = Str(entry, "class");
    const BehaviourClass* bc = BehaviourRegistry::Find(cls);
    if (!bc) throw LayoutError{"unknown behaviour class \"" + cls + "\" on " + where};
    static const json none = json::object();
    auto it = entry.find("fields");
    const json& fields = it == entry.end() ? none : *it;
    if (!fields.is_object()) throw LayoutError{where + " " + cls + ": fields is not a JSON object"};
    const FieldNames& declared = DeclaredFields(cls, *bc);
    for (auto& [key, value] : fields.items())
        if (!declared.names.count(key)) throw LayoutError{where + ": " + cls + " has no field \"" + key + "\""};
    for (const std::string& key : declared.required) {
        // A missing key and an empty path are the same fault. A value that is not a string passes
        // here and is turned down when the field is bound.
        auto given = fields.find(key);
        if (given == fields.end() || (given->is_string() && given->get<std::string>().empty()))
            throw LayoutError{where + ": " + cls + " needs the field \"" + key + "\" (an object path)"};
    }
}

// A button passes its call's "arg"; a slider passes its new value instead.
void CheckCalls(const json& calls, bool slider, const std::string& where) {
    // A single call may be written without a list; wrapping it lets both forms go through the same
    // loop.
    for (auto& call : calls.is_array() ? calls : json::array({calls})) {
        KnownKeys(call, kCallKeys, where + " handler");
        std::string method = Str(call, "method");
        auto dot = method.find('.');
        std::string cls = method.substr(0, dot);
        const BehaviourClass* bc = BehaviourRegistry::Find(cls);
        if (!bc) throw LayoutError{"unknown behaviour class \"" + cls + "\" in a handler of " + where};
        // "Door.Open" splits into class "Door" and method "Open". Without a dot the whole text is
        // taken as the class and an empty method name is looked up.
        auto m = bc->methods.find(dot == std::string::npos ? "" : method.substr(dot + 1));
        if (m == bc->methods.end()) throw LayoutError{"unknown method \"" + method + "\" in a handler of " + where};
        // Null stands for no argument, so writing "arg": null is the same as leaving it out.
        const json arg = call.contains("arg") ? call["arg"] : json();
        if (slider && !arg.is_null()) throw LayoutError{where + ": " + method + " gets the slider's value, not an arg"};
        // Tries a sample float, as that is what the slider will pass. Methods without an argument
        // are exempt: their accepts() takes only null, yet a slider may call them and its value is
        // then dropped.
        if (slider && m->second.takesArg && !m->second.accepts(json(0.5f)))
            throw LayoutError{where + ": " + method + " cannot take the slider's value"};
        if (!slider && !m->second.accepts(arg))
            throw LayoutError{where + ": " + method + (m->second.takesArg ? " cannot take the arg " : " takes no arg, given ") +
                              arg.dump()};
    }
}

void CheckComponents(const json& def, const std::string& where) {
    // Each widget present must be a JSON object with known keys. This runs first, so the deeper
    // checks below can look inside the widgets.
    for (const Widget& w : kWidgets)
        if (auto it = def.find(w.key); it != def.end()) KnownKeys(*it, w.keys, where + " " + w.key);
    if (auto it = def.find("animator"); it != def.end()) {
        for (auto& st : List(*it, "states")) KnownKeys(st, kStateKeys, where + " animator state");
        for (auto& tr : List(*it, "transitions")) KnownKeys(tr, kTransitionKeys, where + " animator transition");
    }
    if (auto b = def.find("button"); b != def.end() && b->contains("onClick")) CheckCalls((*b)["onClick"], false, where);
    if (auto sl = def.find("slider"); sl != def.end() && sl->contains("onValueChanged"))
        CheckCalls((*sl)["onValueChanged"], true, where);
    if (auto it = def.find("behaviours"); it != def.end()) {
        if (!it->is_array()) throw LayoutError{where + ": behaviours is not a list"};
        for (auto& entry : *it) CheckBehaviour(entry, where);
    }
}

// path: the entry's object path ("Canvas/Box"), or "template T/..." inside a template.
void CheckEntry(const json& def, const std::string& path, int depth = 0) {
    // Checking, building, drawing and destroying all walk the tree by recursion: a damaged
    // file nested without end must not run them out of stack.
    if (depth >= kMaxLayoutDepth)
        throw LayoutError{"objects nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels"};
    const std::string where = "\"" + path + "\"";
    KnownKeys(def, kObjectKeys, where, true);
    CheckComponents(def, where);
    for (auto& child : List(def, "children")) {
        if (!child.is_object()) throw LayoutError{where + ": a child entry is not a JSON object"};
        // A child "Box" of "Canvas" is reported as "Canvas/Box". Depth starts at 0 for a top
        // entry, so kMaxLayoutDepth levels are allowed and the next one is refused.
        CheckEntry(child, path + "/" + Str(child, "name"), depth + 1);
    }
}

void CheckLayoutOrThrow(const json& layout) {
    KnownKeys(layout, {"objects", "templates"}, "the layout");
    for (auto& def : List(layout, "objects")) {
        if (!def.is_object()) throw LayoutError{"an object entry is not a JSON object"};
        CheckEntry(def, Str(def, "name"));
    }
    if (auto t = layout.find("templates"); t != layout.end() && t->is_object())
        for (auto& [name, def] : t->items()) CheckEntry(def, "template " + name);
}

// ---------------------------------------------------------------- building

class Builder {
public:
    Builder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    // base is where "./" paths start for everything in the subtree; null makes each object the
    // base of its own paths.
    SceneObject* Build(const json& def, SceneObject& parent, SceneObject* base);
    // Creates the named child and nothing else; Fill() sets the rest.
    SceneObject* Add(const json& def, SceneObject& parent);
    // Sets an existing object from its entry: position, size, components, children.
    void Fill(SceneObject& o, const json& def, SceneObject* base);
    // Call once, after everything has been built. The queues are not emptied, so a second call
    // would add each listener again and repeat OnCreate().
    void Finish();

private:
    struct Bind {
        // Not owned: the behaviour belongs to its scene object, which has to live until Finish()
        // is done.
        Behaviour* behaviour;
        json fields;
        SceneObject* base;
        std::string className;
    };

    void Components(SceneObject& o, const json& def, SceneObject* base);
    friend class BindVisitor;
    Scene& scene_;
    std::string file_;
    std::vector<Bind> binds_;
    Handlers handlers_;

public:
    SceneObject* Resolve(const std::string& path, SceneObject* base, const std::string& what);
};

// With base "Canvas/Box", "." is the box itself, "./Label" is found beneath it, and "Canvas/Label"
// is searched from the scene root. An empty path gives null without a fault, so callers that need
// an object must test for it; any other path that finds nothing throws.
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
    BindVisitor(Builder& b, const json& fields, SceneObject* base, std::string cls, const SceneObject& owner)
        : b_(b), fields_(fields), base_(base), cls_(std::move(cls)), owner_(owner) {}

    template <class T>
    void Plain(const char* name, T& value) {
        // A field the layout leaves out keeps the value the class gave it.
        auto it = fields_.find(name);
        if (it == fields_.end()) return;
        // Turns the JSON library's error into one that names the object and field, which its own
        // message could not do.
        try {
            value = it->template get<T>();
        } catch (const json::exception&) {
            throw LayoutError{Where() + "field " + cls_ + "." + name + " has the wrong type"};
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
        // Unlike the list form below, an empty path leaves the present sprite alone.
        if (!path.empty()) v = SpriteOf(path);
    }
    void Field(const char* n, std::vector<Sprite>& v) override {
        std::vector<std::string> paths;
        Plain(n, paths);
        if (fields_.contains(n)) {
            // A given list replaces the default one completely. Empty or missing sprites stay in
            // it as null entries, so positions match the layout.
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
        // An empty path in the layout clears the reference, while an absent key leaves it
        // untouched. For a component field, the base class then looks the component up on the
        // object found here.
        if (fields_.contains(n)) o = b_.Resolve(path, base_, Where() + cls_ + "." + n);
    }
    void Ref(const char* n, std::vector<SceneObject*>& list) override {
        std::vector<std::string> paths;
        Plain(n, paths);
        if (!fields_.contains(n)) return;
        list.clear();
        for (auto& p : paths) list.push_back(b_.Resolve(p, base_, Where() + cls_ + "." + n));
    }

protected:
    // Makes the component form of Ref() store what it looked up and report an object that lacks
    // the component.
    bool Binding() const override { return true; }
    void MissingComponent(const char* n, SceneObject* o) override {
        throw LayoutError{Where() + "field " + cls_ + "." + n + ": object \"" + o->Path() + "\" lacks the component"};
    }
    void MissingRequired(const char* n) override {
        throw LayoutError{Where() + cls_ + " needs the field \"" + n + "\" (an object path)"};
    }

private:
    std::string Where() const { return "\"" + owner_.Path() + "\": "; }

    Builder& b_;
    // Refers to the queued entry, which must outlive the visitor; Finish() creates one visitor per
    // entry and drops it before moving on.
    const json& fields_;
    SceneObject* base_;
    std::string cls_;
    const SceneObject& owner_;
};

void Builder::Components(SceneObject& o, const json& def, SceneObject* base) {
    // Goes through the table rather than the entry's keys, so components are added in the same
    // order however the layout lists them.
    for (const Widget& w : kWidgets)
        if (auto it = def.find(w.key); it != def.end()) w.read(o, *it, base, handlers_);
    if (Flag(def, "mask", false)) o.AddComponent<Mask>();
    if (auto it = def.find("behaviours"); it != def.end()) {
        for (auto& bdef : *it) {
            std::string cls = Str(bdef, "class");
            const BehaviourClass* bc = BehaviourRegistry::Find(cls);
            if (!bc) throw LayoutError{"unknown behaviour class \"" + cls + "\" on \"" + o.Path() + "\""};
            // The object takes ownership on the next line; the bare pointer is kept for binding
            // and stays valid because the component itself does not move.
            Behaviour* b = bc->create().release();
            o.AddExistingComponent(std::unique_ptr<Component>(b));
            // The fields wait for Finish(), because their paths may point at objects further on in
            // the file.
            binds_.push_back({b, bdef.value("fields", json::object()), base ? base : &o, cls});
        }
    }
}

SceneObject* Builder::Build(const json& def, SceneObject& parent, SceneObject* base) {
    SceneObject* o = Add(def, parent);
    Fill(*o, def, base);
    return o;
}

SceneObject* Builder::Add(const json& def, SceneObject& parent) {
    if (!def.is_object()) throw LayoutError{"an object entry is not a JSON object"};
    return parent.AddChild(Str(def, "name"));
}

void Builder::Fill(SceneObject& top, const json& topDef, SceneObject* base) {
    // Depth first in file order, as a recursive walk would go, but on a worklist: a file
    // nested thousands of levels deep must not run out of stack.
    struct Pending {
        const json* def;
        SceneObject* parent;
    };
    std::vector<Pending> todo;
    SceneObject* o = &top;
    const json* def = &topDef;
    for (;;) {
        o->SetActive(Flag(*def, "active", true));
        // Two numbers are enough, with z then 0: [10, 20] gives (10, 20, 0). "size" and "pivot"
        // need exactly two. Any other shape leaves the default, but an element that is not a
        // number throws a JSON exception.
        if (auto it = def->find("pos"); it != def->end() && it->is_array() && it->size() >= 2)
            o->localPosition = {(*it)[0].get<float>(), (*it)[1].get<float>(),
                                it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
        if (auto it = def->find("size"); it != def->end() && it->is_array() && it->size() == 2)
            o->size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        if (auto it = def->find("pivot"); it != def->end() && it->is_array() && it->size() == 2)
            o->pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        // Runs before the children are taken up, so a parent's behaviours are queued ahead of its
        // children's and get OnCreate() earlier.
        Components(*o, *def, base);
        const json& children = List(*def, "children");
        // Pushed last to first, so that the first child is popped first. For children A and B,
        // where A has a child A1, the visiting order is A, A1, B. Siblings are also created in
        // that order, which keeps their indices as in the file.
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back({&*it, o});
        if (todo.empty()) break;
        Pending next = todo.back();
        todo.pop_back();
        def = next.def;
        // The object is created only when its turn comes; its parent already exists, since the
        // parent queued it.
        o = Add(*def, *next.parent);
    }
}

void Builder::Finish() {
    // Fields are bound for all behaviours before any handler is connected or any OnCreate() runs.
    // A path or component fault therefore ends the load before behaviour code has started.
    for (auto& bind : binds_) {
        BindVisitor v(*this, bind.fields, bind.base, bind.className, *bind.behaviour->ObjectPtr());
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
            // Without a "target" the path is empty and the result null, which the next check
            // reports as a fault.
            SceneObject* target = Resolve(Str(call, "target"), h.base ? h.base : h.object, "a handler of \"" + h.object->Path() + "\"");
            if (!target || !bc->find(*target))
                throw LayoutError{"handler target of \"" + h.object->Path() + "\" carries no " + cls};
            // The listener may outlive its target, so it holds a weak reference and does nothing
            // once the target is gone. The component is looked up on each call instead of being
            // kept as a bare pointer.
            Weak<SceneObject> weak = target->WeakSelf();
            auto find = bc->find;
            auto fn = m->second.call;
            json arg = call.contains("arg") ? call["arg"] : json();
            // The slider's listener passes on its new value; the button's carries a copy of the
            // argument fixed in the layout.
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
    // Comes last so that OnCreate() can use its own references and also call other behaviours,
    // whose fields are bound by now.
    for (auto& bind : binds_) bind.behaviour->OnCreate();
}

}  // namespace

// Returns the first fault found, or nothing when the layout passes. It builds nothing, so object
// paths, field value types and resource names remain untested until a scene or template is built.
std::optional<std::string> CheckLayout(const json& layout) {
    try {
        CheckLayoutOrThrow(layout);
    } catch (const LayoutError& e) {
        return e.message;
    }
    return std::nullopt;
}

// A missing size, colour or line spacing keeps what the label has, but missing text, bold,
// alignment and enabled are reset to their defaults. That matters when the label was set up
// before.
void ReadTextLabel(const json& def, TextLabel& t) {
    t.SetText(Str(def, "text"));
    // Read as a float and cut to a whole number: 32.9 becomes 32.
    t.fontSize = static_cast<int>(Num(def, "fontSize", static_cast<float>(t.fontSize)));
    t.bold = Flag(def, "bold", false);
    if (def.contains("color")) t.color = ColorOf(def["color"], t.color);
    std::string align = Str(def, "align");
    // An unknown name is not a fault; it falls back to left, as the vertical one falls back to
    // top.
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
        // Stored before the objects are built, so a behaviour can already instantiate a template
        // in its OnCreate(). The file name goes along for later log messages.
        for (auto& [name, def] : templates.items())
            scene->AddTemplate(name, std::make_shared<TemplateDef>(TemplateDef{name, file, def}));
        CheckLayoutOrThrow(*parsed);
        Builder builder(*scene, file);
        // A null base, so "./" paths in a scene file start at the object that carries them.
        for (auto& def : List(*parsed, "objects")) builder.Build(def, scene->Root(), nullptr);
        builder.Finish();
    } catch (const LayoutError& e) {
        // Returning drops the scene, and with it whatever had been built so far.
        Log("layout " + file + ": " + e.message);
        return nullptr;
    } catch (const json::exception& e) {
        // Reached by values read without a type test, such as a string inside "pos".
        Log("layout " + file + ": " + e.what());
        return nullptr;
    }
    return scene;
}

// Scene "Stage" is read from "Scenes/Stage". A missing file is logged and gives null, like a
// faulty one.
std::unique_ptr<Scene> LoadSceneLayout(const std::string& sceneName, int buildIndex) {
    std::string path = "Scenes/" + sceneName;
    auto text = ResourceLoader::LoadText(path);
    if (!text) {
        Log("layout " + path + ": file not found");
        return nullptr;
    }
    return BuildSceneFromLayout(sceneName, buildIndex, path, *text);
}

// Adds one instance under parent and returns it with OnCreate() already run, or null after a
// fault. The strict check is not repeated here; scene loading applies it to every template of the
// file.
SceneObject* InstantiateTemplate(Scene& scene, const TemplateDef& def, SceneObject& parent) {
    Builder builder(scene, def.file);
    // Declared outside the try block so that the handlers below can remove an unfinished instance.
    SceneObject* made = nullptr;
    try {
        // The instance is the base of "./" paths inside the template.
        std::string name = Str(def.def, "name");
        // An entry without a name of its own takes the template's name.
        made = parent.AddChild(name.empty() ? def.name : name);
        builder.Fill(*made, def.def, made);
        builder.Finish();
    } catch (const LayoutError& e) {
        Log("layout " + def.file + ": template " + def.name + ": " + e.message);
        // Destruction waits for the end of the frame, so after a failure the unfinished object is
        // still counted among the parent's children until then.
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
