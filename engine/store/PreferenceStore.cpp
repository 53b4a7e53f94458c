#include "engine/store/PreferenceStore.h"

#include <cmath>
#include <limits>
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
    bool held = false;
    uint64_t changes = 0;         // counts every change
    uint64_t failedAt = ~0ull;    // `changes` when a write last failed
};
StoreState& State() {
    static StoreState s;
    return s;
}
void EnsureOpen() {
    if (!State().opened) PreferenceStore::Open(DataFolder());
}
void Touch() {
    State().dirty = true;
    ++State().changes;
}

using ValueMap = std::map<std::string, std::variant<int, float, std::string>>;

// Each value keeps its type in the file so reading back never guesses. One value that
// cannot be read is dropped with a log line; the rest of the file still counts. False when
// the text is not a preference file at all.
bool Load(const std::string& text, ValueMap& out, int& unreadable) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return false;
    for (auto& [key, entry] : json->items()) {
        bool ok = entry.is_object() && entry.contains("type") && entry.contains("value");
        if (ok) {
            const auto& type = entry["type"];
            const auto& value = entry["value"];
            if (type == "int" && value.is_number()) {
                bool clamped = false;
                out[key] = JsonInt(value, &clamped);
                if (clamped) Log("preference " + key + ": " + value.dump() + " is out of range; read as " +
                                 std::to_string(std::get<int>(out[key])));
            } else if (type == "float" && value.is_number()) {
                bool clamped = false;
                out[key] = JsonFloat(value, &clamped);
                if (clamped) Log("preference " + key + ": " + value.dump() + " is out of range; read as the nearest float");
            } else if (type == "string" && value.is_string()) {
                out[key] = value.get<std::string>();
            } else {
                ok = false;
            }
        }
        if (!ok) {
            ++unreadable;
            Log("preference " + key + " is unreadable and was dropped: " + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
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
    s = StoreState{};
    s.opened = true;
    s.path = dataFolder + "/" + kFileName;
    Values().clear();
    // A write cut off before its rename never happened: the file before it still holds.
    RemoveFile(s.path + ".tmp");
    auto text = SaveSet::Read(s.path);
    if (!text) return;
    ValueMap loaded;
    int unreadable = 0;
    if (Load(*text, loaded, unreadable)) {
        Values() = std::move(loaded);
        if (unreadable > 0) {
            std::string copy = CopyAside(s.path, ".damaged");
            Log("preferences file had " + std::to_string(unreadable) + " unreadable value(s); the others are kept" +
                (copy.empty() ? std::string(" (no copy could be kept aside)") : "; the file as it was is kept as " + copy));
        }
        return;
    }
    std::string aside = MoveAside(s.path, ".damaged");
    if (aside.empty())
        Log("preferences file is damaged and could not be moved aside; left in place at " + s.path +
            ", starting with defaults");
    else
        Log("preferences file is damaged; kept as " + aside + ", starting with defaults");
}

std::string PreferenceStore::FilePath() {
    EnsureOpen();
    return State().path;
}

bool PreferenceStore::Dirty() { return State().dirty; }
void PreferenceStore::HoldWrites(bool hold) { State().held = hold; }
bool PreferenceStore::WritesHeld() { return State().held; }

std::string PreferenceStore::Serialize() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : Values()) {
        if (auto* i = std::get_if<int>(&value)) out[key] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&value)) out[key] = {{"type", "float"}, {"value", *f}};
        else out[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    return out.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PreferenceStore::Flush() {
    auto& s = State();
    if (!s.opened || !s.dirty || s.held) return true;
    // After a failure, wait for the next change rather than failing every frame.
    if (s.failedAt == s.changes) return false;
    const uint64_t version = s.changes;
    // While a save is only half written, the preferences go through its journal too.
    bool ok = SaveSet::Pending() ? SaveSet::Commit({{s.path, Serialize()}}) : WriteFileAtomic(s.path, Serialize());
    if (!ok) {
        s.failedAt = version;
        return false;
    }
    s.dirty = false;
    return true;
}

bool PreferenceStore::CommitWith(std::vector<SaveFile> files) {
    EnsureOpen();
    auto& s = State();
    const uint64_t version = s.changes;
    files.insert(files.begin(), SaveFile{s.path, Serialize()});
    if (!SaveSet::Commit(std::move(files))) {
        s.failedAt = version;
        return false;
    }
    s.dirty = false;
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

// Setting a value to what it already is writes nothing: a scene that stores where the
// player is on every start would otherwise cost a synced write before its first line.
template <class T>
void PreferenceStore::Store(const std::string& key, T value) {
    EnsureOpen();
    auto [it, added] = Values().try_emplace(key, value);
    if (!added) {
        if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
        it->second = std::move(value);
    }
    Touch();
}

void PreferenceStore::SetInt(const std::string& key, int value) { Store(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) {
    EnsureOpen();
    // JSON has no infinity: written as null it would make the whole file unreadable.
    if (!std::isfinite(value)) {
        float finite = std::isnan(value) ? 0.0f
                       : value > 0       ? std::numeric_limits<float>::max()
                                         : std::numeric_limits<float>::lowest();
        Log("preference " + key + ": " + std::to_string(value) + " is not a finite number; stored as " +
            std::to_string(finite));
        value = finite;
    }
    Store(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Store(key, std::string(value)); }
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
