#pragma once
// What one run reached: scenarios loaded, choices tapped and the branches they took,
// one "kind<TAB>item" line each. `bomnal run --reach FILE` writes it; `bomnal reach`
// adds many of them up.
#include <optional>
#include <set>
#include <string>

namespace app {

// "scenario", NAME / "choice", FILE/K / "branch", FILE/K/B.
std::string ReachKey(const std::string& kind, const std::string& item);
std::string ChoiceItem(const std::string& file, int choice);
std::string BranchItem(const std::string& file, int choice, int branch);

struct ReachRecord {
    std::set<std::string> keys;
    void Add(const std::string& kind, const std::string& item) { keys.insert(ReachKey(kind, item)); }
    bool Write(const std::string& path) const;
};

// The keys of a record file; none when it cannot be read.
std::optional<std::set<std::string>> ReadReachRecord(const std::string& path);

}  // namespace app
