#include "engine/store/SaveSet.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"

namespace engine {
namespace {
struct State {
    std::string folder;
    std::vector<SaveFile> pending;  // committed, not all written
};
State& S() {
    static State s;
    return s;
}

std::string JournalPath(const std::string& folder) { return folder + "/" + SaveSet::kJournal; }

// The journal names files relative to the data folder; nothing outside it is ever written.
bool SafeRelative(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (true) {
        size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> Relative(const std::string& folder, const std::string& path) {
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/')
        return std::nullopt;
    std::string rel = path.substr(folder.size() + 1);
    if (!SafeRelative(rel)) return std::nullopt;
    return rel;
}

// Writes every file; the journal goes once all are on disk.
bool Apply(const std::string& folder, const std::vector<SaveFile>& files) {
    bool ok = true;
    for (auto& f : files) ok = WriteFileAtomic(f.path, f.contents) && ok;
    if (!ok) return false;
    RemoveFile(JournalPath(folder));
    SyncFolder(folder);
    return true;
}
}  // namespace

bool SaveSet::Commit(std::vector<SaveFile> files) {
    auto& s = S();
    const std::string folder = DataFolder();
    if (s.folder != folder) {
        s.folder = folder;
        s.pending.clear();
    }
    // A file of the unfinished commit that this one does not replace goes along with it.
    for (auto& old : s.pending) {
        bool replaced = false;
        for (auto& f : files) replaced = replaced || f.path == old.path;
        if (!replaced) files.push_back(old);
    }
    nlohmann::json journal = nlohmann::json::array();
    for (auto& f : files) {
        auto rel = Relative(folder, f.path);
        if (!rel) {
            Log("save set: " + f.path + " is not inside the data folder; not saved");
            return false;
        }
        journal.push_back({{"path", *rel}, {"contents", f.contents}});
    }
    if (!WriteFileAtomic(JournalPath(folder), journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        return false;  // nothing changed on disk: the previous save stands whole
    s.pending = std::move(files);
    if (!Apply(folder, s.pending)) return false;  // the journal completes it at the next start
    s.pending.clear();
    return true;
}

void SaveSet::Recover(const std::string& folder) {
    auto& s = S();
    s.folder = folder;
    s.pending.clear();
    const std::string path = JournalPath(folder);
    RemoveFile(path + ".tmp");  // a journal cut off before its rename: that save never happened
    auto text = ReadWholeFile(path);
    if (!text) return;
    auto json = ParseJson(*text);
    std::vector<SaveFile> files;
    bool valid = json && json->is_array();
    if (valid) {
        for (auto& entry : *json) {
            const nlohmann::json* rel = entry.is_object() && entry.contains("path") ? &entry["path"] : nullptr;
            const nlohmann::json* contents = entry.is_object() && entry.contains("contents") ? &entry["contents"] : nullptr;
            if (!rel || !contents || !rel->is_string() || !contents->is_string() || !SafeRelative(rel->get<std::string>())) {
                valid = false;
                break;
            }
            files.push_back({folder + "/" + rel->get<std::string>(), contents->get<std::string>()});
        }
    }
    if (!valid) {
        // Written atomically, so this is damage from outside; the files on disk stay as they are.
        std::string aside = MoveAside(path, ".damaged");
        Log("the pending save " + path + " is damaged; " +
            (aside.empty() ? "left in place" : "moved to " + aside) + " and not replayed");
        return;
    }
    Log("finishing a save that was interrupted");
    s.pending = std::move(files);
    if (Apply(folder, s.pending)) s.pending.clear();
}

bool SaveSet::Pending() { return !S().pending.empty(); }

std::optional<std::string> SaveSet::Read(const std::string& path) {
    for (auto& f : S().pending)
        if (f.path == path) return f.contents;
    return ReadWholeFile(path);
}

void SaveSet::Reset() { S() = State{}; }

}  // namespace engine
