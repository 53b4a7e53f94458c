#pragma once
// The reach report: every scenario, choice and branch of a content folder, with how many
// runs of each kind of player reached it; never-reached items first.
#include <set>
#include <string>
#include <vector>

namespace app {

struct ReachItem {
    std::string kind;    // scenario, choice, branch
    std::string group;   // the scenario group the item belongs to ("A_hn" of "A_hn_1_win")
    std::string item;    // NAME, FILE/K or FILE/K/B
    std::string detail;  // a choice's text, a branch's scenario
    std::vector<int> reached;  // runs that reached it, per player kind
};

struct ReachReport {
    std::vector<std::string> players;  // "random", "love:jy", ...
    int runsPerPlayer = 0;
    std::vector<ReachItem> items;      // in content order until sorted

    // Adds one run's record for player p.
    void Add(size_t player, const std::set<std::string>& keys);
    // Never-reached first, each part in content order.
    void Sort();
    std::string Text() const;
    std::string Csv() const;
};

// "A_hn" of "A_hn_1_win": a name's first two '_' fields; "Gatcha" of "Gatcha_3".
std::string ScenarioGroup(const std::string& name);

// The items of a content folder; `problems` gets a line for each file that cannot be read.
ReachReport ReadReachItems(const std::string& contentFolder, std::vector<std::string>& problems);

}  // namespace app
