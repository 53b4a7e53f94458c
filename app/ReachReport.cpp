/*
 * Lists what a content folder offers, counts per player how many runs reached each item, and
 * prints the result as a text table or CSV. ReadReachItems builds the items; the caller then fills
 * in players and runsPerPlayer, calls Add once per run, and Sort before printing. Add and Sort
 * size the counters to the number of players, and Text indexes them by player, so one of the two
 * has to come before it.
 */
#include "app/ReachReport.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "app/ReachRecord.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "game/common/TextTable.h"
#include "game/play/ChoiceData.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// The stems of a folder's files with this extension, sorted.
std::vector<std::string> Stems(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and yields an empty list rather than an exception.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension) names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting makes the content order the same each time.
    std::sort(names.begin(), names.end());
    return names;
}

int Total(const ReachItem& item) { return std::accumulate(item.reached.begin(), item.reached.end(), 0); }

// Quotes a field that holds a comma, quote or newline, and doubles the quotes inside: a,"b"
// becomes "a,""b""".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

// For "A_hn_1_win" the underscores at 1 and 4 enclose "hn", so the first four characters, "A_hn",
// are the group. In "Gatcha_3" the second field is all digits and is dropped. A name without an
// underscore is its own group.
std::string ScenarioGroup(const std::string& name) {
    size_t first = name.find('_');
    if (first == std::string::npos) return name;
    size_t second = name.find('_', first + 1);
    std::string field = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // A numbered series ("Gatcha_3") is one group.
    if (!field.empty() && field.find_first_not_of("0123456789") == std::string::npos) return name.substr(0, first);
    return name.substr(0, second);
}

ReachReport ReadReachItems(const std::string& contentFolder, std::vector<std::string>& problems) {
    ReachReport report;
    for (auto& name : Stems(fs::path(contentFolder) / "4_Scenario", ".txt"))
        report.items.push_back({"scenario", ScenarioGroup(name), name, "", {}});
    const fs::path choices = fs::path(contentFolder) / "ChoiceData";
    for (auto& file : Stems(choices, ".json")) {
        auto text = engine::ReadWholeFile((choices / (file + ".json")).string());
        auto data = text ? engine::FromJson<game::ChoiceData>(*text) : std::nullopt;
        if (!data) {
            problems.push_back("ChoiceData/" + file + ".json cannot be read; its choices are left out");
            continue;
        }
        const std::string group = ScenarioGroup(file);
        // The two lists can differ in length, and the longer one counts. Three texts with two
        // nextScenario entries give three choices, the last without branches.
        size_t count = std::max(data->choice.size(), data->nextScenario.size());
        for (size_t k = 0; k < count; ++k) {
            const int choice = static_cast<int>(k);
            report.items.push_back({"choice", group, ChoiceItem(file, choice), k < data->choice.size() ? data->choice[k] : "", {}});
            if (k >= data->nextScenario.size()) continue;
            // One entry can name several scenarios: "X|Y" gives branch 0 with X and branch 1 with
            // Y. The index is part of the item's key, so it has to match the branch number that a
            // run records.
            auto branches = game::SplitFields(data->nextScenario[k], '|');
            for (size_t b = 0; b < branches.size(); ++b)
                report.items.push_back({"branch", group, BranchItem(file, choice, static_cast<int>(b)), game::Trim(branches[b]), {}});
        }
    }
    return report;
}

// Walks the items rather than the keys, so a key that matches no item is ignored. One run adds at
// most 1 to an item, and player must be below players.size().
void ReachReport::Add(size_t player, const std::set<std::string>& keys) {
    for (auto& item : items) {
        // Gives a new item its zeros and leaves counts that are already there alone.
        item.reached.resize(players.size(), 0);
        if (keys.count(ReachKey(item.kind, item.item))) ++item.reached[player];
    }
}

void ReachReport::Sort() {
    // Covers a report to which no run was added, so that printing still finds a counter per
    // player.
    for (auto& item : items) item.reached.resize(players.size(), 0);
    // The stable form keeps the content order within both parts, which a plain partition would
    // not.
    std::stable_partition(items.begin(), items.end(), [](const ReachItem& i) { return Total(i) == 0; });
}

std::string ReachReport::Text() const {
    size_t never = std::count_if(items.begin(), items.end(), [](const ReachItem& i) { return Total(i) == 0; });
    std::string out = std::to_string(runsPerPlayer) + " runs per player; " + std::to_string(never) + " of " +
                      std::to_string(items.size()) + " items never reached\n\n";
    // Right-aligns text in its column; text wider than the column is kept whole.
    auto cell = [](const std::string& text, size_t width) {
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text + "  ";
    };
    std::string header;
    for (auto& p : players) header += cell(p, std::max<size_t>(p.size(), 6));
    out += header + cell("all", 6) + "kind      item\n";
    for (auto& item : items) {
        std::string line;
        // Uses the same widths as the header, at least 6, so the counts line up under the player
        // names.
        for (size_t p = 0; p < players.size(); ++p)
            line += cell(std::to_string(item.reached[p]), std::max<size_t>(players[p].size(), 6));
        // Pads the kind to ten characters, as in the header: "choice" gets 4 spaces, "scenario" 2.
        // The cap of 9 keeps at least one space and stops the subtraction from wrapping around.
        line += cell(std::to_string(Total(item)), 6) + item.kind + std::string(10 - std::min<size_t>(item.kind.size(), 9), ' ') +
                item.item;
        if (!item.detail.empty()) line += "  " + item.detail;
        out += line + "\n";
    }
    return out;
}

std::string ReachReport::Csv() const {
    std::string out = "kind,group,item,detail,reached,runs";
    for (auto& p : players) out += "," + CsvField(p);
    out += "\n";
    // The same total goes into each row: 20 runs for each of 5 players make 100.
    const int runs = runsPerPlayer * static_cast<int>(players.size());
    for (auto& item : items) {
        out += item.kind + "," + CsvField(item.group) + "," + CsvField(item.item) + "," + CsvField(item.detail) + "," +
               std::to_string(Total(item)) + "," + std::to_string(runs);
        // One column per player, in the order of the names in the header line.
        for (int r : item.reached) out += "," + std::to_string(r);
        out += "\n";
    }
    return out;
}

}  // namespace app
