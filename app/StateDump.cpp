/*
 * Turns a running app into one JSON value and writes it out as indented text. DumpState notes the
 * clock and the scene, then calls Prefs, Files and, for the objects under the scene root,
 * ObjectJson. Prefs comes before Files because it flushes the preference store, so a preference
 * file inside the data folder is read with its latest contents. Behaviour fields go under their
 * object, and again under "state" by class name when a single object carries that class.
 */
#include "app/StateDump.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/App.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/layout/FieldDump.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"

namespace app {
namespace {
using nlohmann::json;
namespace fs = std::filesystem;

json ColorJson(const engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// The store keeps no list of its keys; its file, written just now, has them all with types.
json Prefs() {
    // All three groups exist from the start, so a missing or unparsable file still gives the same
    // shape, only empty.
    json prefs = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    engine::PreferenceStore::Flush();
    auto text = engine::ReadWholeFile(engine::PreferenceStore::FilePath());
    auto parsed = text ? engine::ParseJson(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) return prefs;
    for (auto& [key, entry] : parsed->items()) {
        if (!entry.is_object()) continue;
        std::string type = entry.value("type", "");
        if (type == "int") prefs["ints"][key] = entry["value"];
        else if (type == "float") prefs["floats"][key] = entry["value"];
        else if (type == "string") prefs["strings"][key] = entry["value"];
    }
    return prefs;
}

json Files() {
    json files = json::object();
    const std::string& root = engine::DataFolder();
    std::error_code ec;
    std::map<std::string, std::string> sorted;
    // A missing folder sets ec and gives an empty result. increment sets ec afresh, so a failed
    // check on one file skips that file, while a failed step ends the walk and keeps what was
    // gathered.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto text = engine::ReadWholeFile(it->path().string());
        if (!text) continue;
        // Keys are relative to the data folder with forward slashes, so they do not change with
        // the folder's place.
        sorted[fs::relative(it->path(), root, ec).generic_string()] = *text;
    }
    for (auto& [path, text] : sorted) files[path] = text;
    return files;
}

json ObjectJson(engine::SceneObject& o) {
    json j;
    j["path"] = o.Path();
    j["active"] = o.ActiveSelf();
    j["pos"] = json::array({o.localPosition.x, o.localPosition.y, o.localPosition.z});
    j["size"] = json::array({o.size.x, o.size.y});
    if (auto* image = o.GetComponent<engine::Image>())
        j["image"] = {{"sprite", engine::NameOf(image->sprite)}, {"enabled", image->enabled}, {"color", ColorJson(image->color)}};
    if (auto* label = o.GetComponent<engine::TextLabel>()) j["text"] = label->Text();
    auto* group = o.GetComponent<engine::Group>();
    if (group) j["alpha"] = group->alpha;
    // The first of button, slider and group decides: an object with both a button and a group
    // reports the button's flag here, while the group still gives the alpha.
    if (auto* button = o.GetComponent<engine::Button>()) j["interactable"] = button->interactable;
    else if (auto* slider = o.GetComponent<engine::Slider>()) j["interactable"] = slider->interactable;
    else if (group) j["interactable"] = group->interactable;
    if (auto* slider = o.GetComponent<engine::Slider>()) j["value"] = slider->Value();
    if (auto* button = o.GetComponent<engine::Button>())
        j["button"] = {{"interactable", button->interactable}, {"onClick", button->handlers}};
    if (auto* audio = o.GetComponent<engine::AudioChannel>())
        j["audio"] = {{"clip", engine::NameOf(audio->clip)}, {"volume", audio->Volume()}, {"loop", audio->loop},
                      {"playing", audio->IsPlaying()}};
    if (auto* animator = o.GetComponent<engine::Animator>()) {
        // Parameter names come from the transitions, so one that no transition tests is not
        // listed, and one shared by several appears once.
        json bools = json::object();
        for (auto& t : animator->transitions)
            if (!t.boolParam.empty()) bools[t.boolParam] = animator->GetBool(t.boolParam);
        j["animator"] = {{"state", animator->CurrentState()}, {"bools", bools}};
    }
    json behaviours = json::object();
    for (auto& c : o.Components())
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) behaviours[b->ClassName()] = engine::DumpFields(*b);
    if (!behaviours.empty()) j["behaviours"] = behaviours;
    return j;
}
}  // namespace

json DumpState(engine::App& application) {
    json out;
    out["frame"] = application.GetClock().Frame();
    out["time"] = application.GetClock().Time();
    engine::Scene* scene = application.CurrentScene();
    out["scene"] = scene ? json{{"index", scene->BuildIndex()}, {"name", scene->Name()}} : json(nullptr);
    out["prefs"] = Prefs();
    out["files"] = Files();
    json objects = json::array();
    json state = json::object();
    if (scene) {
        std::map<std::string, int> counts;
        std::map<std::string, json> fields;
        for (auto& child : scene->Root().Children()) {
            engine::Scene::Walk(*child, [&](engine::SceneObject& o) {
                json j = ObjectJson(o);
                if (j.contains("behaviours"))
                    for (auto& [cls, f] : j["behaviours"].items()) {
                        // Counts the objects carrying the class; fields keeps the last one seen,
                        // which is used only when the count stays at one.
                        counts[cls]++;
                        fields[cls] = f;
                    }
                // Moved last, as the loop above still reads j.
                objects.push_back(std::move(j));
            });
        }
        // A class found on two objects has count 2 and stays under "objects" alone, since one
        // entry could not stand for both.
        for (auto& [cls, n] : counts)
            if (n == 1) state[cls] = fields[cls];
    }
    out["objects"] = objects;
    out["state"] = state;
    return out;
}

bool WriteStateDump(engine::App& application, const std::string& file) {
    // File contents may hold bytes that are not UTF-8; the default handler would throw on them,
    // while replace writes U+FFFD instead.
    std::string text = DumpState(application).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // flush pushes the buffered text out, so a full disk shows up here and not unnoticed in the
    // destructor.
    if (!out || !(out << text) || !out.flush()) {
        std::fprintf(stderr, "bomnal run: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace app
