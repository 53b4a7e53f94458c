#include "engine/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"

namespace engine {
namespace {
struct StoreState {
    std::string path;
    bool opened = false;
    bool dirty = false;
};
StoreState& State() {
    static StoreState s;
    return s;
}
void EnsureOpen() {
    if (!State().opened) PreferenceStore::Open(DataFolder());
}
void Touch() { State().dirty = true; }

// Each value keeps its type in the file so reading back never guesses.
bool Load(const std::string& text, std::map<std::string, std::variant<int, float, std::string>>& out) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return false;
    for (auto& [key, entry] : json->items()) {
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return false;
        const auto& type = entry["type"];
        const auto& value = entry["value"];
        if (type == "int" && value.is_number_integer()) out[key] = value.get<int>();
        else if (type == "float" && value.is_number()) out[key] = value.get<float>();
        else if (type == "string" && value.is_string()) out[key] = value.get<std::string>();
        else return false;
    }
    return true;
}
}  // namespace

std::map<std::string, PreferenceStore::Value>& PreferenceStore::Values() {
    static std::map<std::string, Value> values;
    return values;
}

void PreferenceStore::Open(const std::string& dataFolder) {
    auto& s = State();
    s.opened = true;
    s.dirty = false;
    s.path = dataFolder + "/" + kFileName;
    Values().clear();
    auto text = ReadWholeFile(s.path);
    if (!text) return;
    std::map<std::string, Value> loaded;
    if (Load(*text, loaded)) {
        Values() = std::move(loaded);
        return;
    }
    std::string aside = MoveAside(s.path, ".damaged");
    Log("preferences file is damaged; kept as " + (aside.empty() ? s.path : aside) + ", starting with defaults");
}

std::string PreferenceStore::FilePath() {
    EnsureOpen();
    return State().path;
}

bool PreferenceStore::Dirty() { return State().dirty; }

bool PreferenceStore::Flush() {
    if (!State().opened || !State().dirty) return true;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : Values()) {
        if (auto* i = std::get_if<int>(&value)) out[key] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&value)) out[key] = {{"type", "float"}, {"value", *f}};
        else out[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    if (!WriteFileAtomic(State().path, out.dump(4, ' ', false, nlohmann::json::error_handler_t::replace)))
        return false;  // stays dirty: the next frame tries again
    State().dirty = false;
    return true;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    EnsureOpen();
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    EnsureOpen();
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureOpen();
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureOpen();
    return Values().count(key) > 0;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    EnsureOpen();
    Values()[key] = value;
    Touch();
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    EnsureOpen();
    Values()[key] = value;
    Touch();
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    EnsureOpen();
    Values()[key] = value;
    Touch();
}
void PreferenceStore::DeleteKey(const std::string& key) {
    EnsureOpen();
    if (Values().erase(key)) Touch();
}
void PreferenceStore::DeleteAll() {
    EnsureOpen();
    Values().clear();
    Touch();
}

}  // namespace engine
