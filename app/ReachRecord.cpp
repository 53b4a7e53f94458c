/*
 * Builds the keys that name a scenario, choice or branch, and saves a run's set of them as text,
 * one per line, for ReadReachRecord to load again. The report builds its keys with the same
 * functions, so a changed format must change for both sides.
 */
#include "app/ReachRecord.h"

#include "engine/store/AtomicFile.h"
#include "game/common/TextTable.h"

namespace app {

std::string ReachKey(const std::string& kind, const std::string& item) { return kind + "\t" + item; }

std::string ChoiceItem(const std::string& file, int choice) { return file + "/" + std::to_string(choice); }

// File "A", choice 0, branch 2 gives "A/0/2".
std::string BranchItem(const std::string& file, int choice, int branch) {
    return ChoiceItem(file, choice) + "/" + std::to_string(branch);
}

bool ReachRecord::Write(const std::string& path) const {
    std::string text;
    for (auto& k : keys) text += k + "\n";
    return engine::WriteFileAtomic(path, text);
}

std::optional<std::set<std::string>> ReadReachRecord(const std::string& path) {
    auto text = engine::ReadWholeFile(path);
    // None means unreadable; a record without keys gives an empty set instead.
    if (!text) return std::nullopt;
    std::set<std::string> keys;
    for (auto& line : game::SplitLines(*text))
        if (!line.empty()) keys.insert(line);
    return keys;
}

}  // namespace app
