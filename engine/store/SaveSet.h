#pragma once
// The files of one save move together. A commit first writes one journal holding the new
// contents of every file of the set (atomically: it is the commit point), then writes each
// file atomically, then removes the journal. A kill before the journal's rename leaves the
// previous save whole; a kill after it leaves a journal that the next start replays
// before anything reads the files. The files themselves keep their names and formats.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SaveFile {
    std::string path;  // absolute, inside the data folder
    std::string contents;
};

class SaveSet {
public:
    static constexpr const char* kJournal = "pending-save.json";

    // Commits the files as one save; true once the journal is durable and every file is
    // written. Files of an earlier commit that could not all be written go along again.
    static bool Commit(std::vector<SaveFile> files);
    // Replays a journal left by a kill; called at start-up before any save file is read.
    static void Recover(const std::string& dataFolder);
    // A committed save not yet written out in full (the data folder refused a file).
    static bool Pending();
    // A save file's contents as last committed: the pending journal's copy, else the disk's.
    static std::optional<std::string> Read(const std::string& path);
    static void Reset();
};

}  // namespace engine
