#pragma once
// engine/layout/ may include engine/base, engine/assets, engine/audio, engine/core and engine/store. No engine folder includes upward.
// Scenes built from layout files: content/Scenes/<name>.json.
//
//   { "objects": [ <object>... ], "templates": { "<name>": <object> } }
//   <object> = { "name", "active", "pos": [x, y(, z)], "size": [w, h],
//                "image": {...}, "text": {...}, "button": {...}, "slider": {...},
//                "group": {...}, "animator": {...}, "audio": {...}, "mask": true,
//                "stack": {...}, "behaviours": [ { "class", "fields": {...} } ],
//                "children": [ <object>... ] }
// Object paths name children from the scene root ("Canvas/TextBox"); inside a
// template, "./a/b" starts at the template's instance.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"

namespace engine {

struct TemplateDef {
    std::string name;
    std::string file;
    nlohmann::json def;
};

// Layouts nest objects at most this deep; a deeper file fails its load.
constexpr int kMaxLayoutDepth = 1000;

// Builds the scene from its layout text; logs "layout <file>: <fault>" and returns
// null on malformed JSON, a fault CheckLayout finds or a dangling object path.
std::unique_ptr<Scene> BuildSceneFromLayout(const std::string& sceneName, int buildIndex,
                                            const std::string& file, const std::string& text);
// What a layout says, checked without building it: every key known, every behaviour
// class and field declared, every handler's method and argument right, every required
// reference given. The first fault, naming the object path and key, or none.
std::optional<std::string> CheckLayout(const nlohmann::json& layout);
// A layout's "text" widget: text, fontSize, bold, color, align (left, center, right),
// verticalAlign (top, middle, bottom: where the lines sit in the label's height),
// lineSpacing, enabled.
void ReadTextLabel(const nlohmann::json& def, TextLabel& label);
// Loads content/Scenes/<name> through the resource loader.
std::unique_ptr<Scene> LoadSceneLayout(const std::string& sceneName, int buildIndex);

// Builds a template's copy as the last child of parent (its behaviours created and
// bound), or logs and returns null.
SceneObject* InstantiateTemplate(Scene& scene, const TemplateDef& def, SceneObject& parent);

}  // namespace engine
