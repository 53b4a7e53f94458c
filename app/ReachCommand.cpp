/*
 * Plays the game many times as child processes of this same program and adds up what they reached.
 * RunReach checks the options, makes a temporary folder, builds one argument list per player and
 * run, lets RunWorkers work through them, then tallies the record files and writes the report.
 * Jobs, record files and exit statuses are tied together by index alone, so their order must stay
 * the same throughout. The exit status is 2 for bad options or a failed set-up, 1 when no run
 * counted or the tables cannot be written, and 0 otherwise.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Commands.h"
#include "app/ReachRecord.h"
#include "app/ReachReport.h"
#include "app/WorkerPool.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "game/common/Heroines.h"

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif
#ifndef BOMNAL_TOOLS
// The folder that holds reach-chart.sh; a build can define its own.
#define BOMNAL_TOOLS "tools"
#endif

namespace app {
namespace fs = std::filesystem;

const CommandSpec kReachCommand = {
    "reach",
    "play many autoplay runs in parallel and report how often each scenario, choice and branch was reached",
    {
        {"content", "DIR", "the content folder (default: the bundled game)"},
        {"runs", "N", "runs per kind of player: random choices, and each heroine's most love (default: 20)"},
        {"days", "D", "end each run once the day reaches D (default: play to the end)"},
        {"seed", "S", "the seed of the first run; run i takes S+i (default: 1)"},
        {"out", "DIR", "where reach.txt, reach.csv and reach.png go (default: reach)"},
    }};

namespace {

// Long enough for the whole story on autoplay; a run that ends sooner stops there.
constexpr const char* kRunSeconds = "100000";
constexpr int kRunStuck = 3;  // `bomnal run`'s exit status for a stuck autoplay

// Redraws one line in place: the carriage return goes back to its start, and the flush is needed
// because no newline follows until the last run. With 15 of 60 runs done, 15 * 30 / 60 gives 7
// filled cells. A total of zero shows a full bar instead of dividing by zero.
void Progress(size_t done, size_t total) {
    constexpr size_t kWidth = 30;
    size_t filled = total ? done * kWidth / total : kWidth;
    std::printf("\r[%s%s] %zu/%zu runs", std::string(filled, '#').c_str(), std::string(kWidth - filled, '-').c_str(),
                done, total);
    if (done == total) std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

namespace {

struct ReachOptions {
    std::string content, out;
    long long runs = 20, seed = 1, days = -1;  // days: none when negative
};

// Returns the message for the first fault found, or none when the options are good. The numbers
// are stored in o after all checks have passed.
std::optional<std::string> ParseReachOptions(const CommandLine& cl, ReachOptions& o) {
    o.content = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    o.out = cl.Get("out", "reach");
    // GetInt gives none both for an absent option and for a malformed one. Asking Has first lets
    // the default stand for the former and makes the latter a fault.
    auto runs = cl.Has("runs") ? cl.GetInt("runs") : o.runs;
    auto seed = cl.Has("seed") ? cl.GetInt("seed") : o.seed;
    auto days = cl.Has("days") ? cl.GetInt("days") : o.days;
    if (!runs || *runs < 1 || *runs > 100000) return "--runs needs a whole number of runs from 1";
    if (!seed || *seed < 0) return "--seed needs a whole number";
    // The range is tested just for a given value, since the default of -1 means no limit and would
    // fail it. A given 0 is accepted.
    if (!days || (cl.Has("days") && (*days < 0 || *days > 1000000))) return "--days needs a whole number of days";
    if (o.out.empty()) return "--out needs a folder";
    if (auto missing = MissingContentFolder(o.content)) return missing;
    o.runs = *runs;
    o.seed = *seed;
    o.days = *days;
    return std::nullopt;
}

// One `bomnal run` per player and run, player after player; each writes its record into `records`.
std::vector<std::vector<std::string>> ReachJobs(const ReachOptions& o, const std::vector<std::string>& players,
                                                const fs::path& records, std::vector<std::string>& recordFiles) {
    // Job p * runs + i is run i of player p, which Tally relies on to find the player again. With
    // 20 runs, job 20 is the first run of the second player and writes "1-0.txt". Each player gets
    // the same seeds, from seed to seed + runs - 1.
    std::vector<std::vector<std::string>> jobs;
    for (size_t p = 0; p < players.size(); ++p)
        for (long long i = 0; i < o.runs; ++i) {
            recordFiles.push_back((records / (std::to_string(p) + "-" + std::to_string(i) + ".txt")).string());
            std::vector<std::string> args = {"run", "--content", o.content, "--autoplay", "--choose", players[p],
                                             "--seed", std::to_string(o.seed + i), "--max-seconds", kRunSeconds,
                                             "--log", "/dev/null", "--reach", recordFiles.back()};
            if (o.days >= 0) args.insert(args.end(), {"--days", std::to_string(o.days)});
            jobs.push_back(std::move(args));
        }
    return jobs;
}

// Adds up the records of the runs; how many could be read.
int Tally(ReachReport& report, const std::vector<std::string>& recordFiles, const std::vector<int>& status) {
    // Expects status to hold an entry for each record file, in the same order.
    int counted = 0, stuck = 0;
    for (size_t j = 0; j < recordFiles.size(); ++j) {
        // A stuck run still counts what it reached before.
        if (status[j] == kRunStuck) ++stuck;
        // The record decides whether a run counts, not its exit status: without a readable one the
        // run is left out.
        auto keys = ReadReachRecord(recordFiles[j]);
        if (!keys) continue;
        // Undoes the order of ReachJobs: with 20 runs per player, job 45 gives 45 / 20 = 2, the
        // third player. ParseReachOptions demands at least one run, so the divisor is not zero.
        report.Add(j / static_cast<size_t>(report.runsPerPlayer), *keys);
        ++counted;
    }
    // Silent when nothing counted, as RunReach then prints a message of its own.
    if (counted > 0 && counted < static_cast<int>(recordFiles.size()))
        std::fprintf(stderr, "bomnal reach: %zu of %zu runs failed and are not counted\n", recordFiles.size() - counted,
                     recordFiles.size());
    if (stuck) std::fprintf(stderr, "bomnal reach: %d runs got stuck; what they reached before counts\n", stuck);
    return counted;
}

int WriteReport(ReachReport& report, const std::string& out, int counted) {
    // Must come before Text and Csv, which print the items in their current order.
    report.Sort();
    const std::string text = (fs::path(out) / "reach.txt").string(), csv = (fs::path(out) / "reach.csv").string(),
                      png = (fs::path(out) / "reach.png").string();
    if (!engine::WriteFileAtomic(text, report.Text()) || !engine::WriteFileAtomic(csv, report.Csv())) {
        std::fprintf(stderr, "bomnal reach: cannot write the report into %s\n", out.c_str());
        return 1;
    }
    std::printf("bomnal reach: %d runs; the report is in %s and %s\n", counted, text.c_str(), csv.c_str());
    // The script is handed the CSV path, so the tables are written first. A failed chart is
    // reported but leaves the exit status at 0.
    if (RunProgram("sh", {std::string(BOMNAL_TOOLS) + "/reach-chart.sh", csv, png}) == 0)
        std::printf("bomnal reach: the chart is in %s\n", png.c_str());
    else
        std::fprintf(stderr, "bomnal reach: no chart drawn (see above); the tables stand\n");
    return 0;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "bomnal reach: %s\n", why.c_str());
    return 2;
}

}  // namespace

int RunReach(const CommandLine& cl) {
    ReachOptions o;
    if (auto fault = ParseReachOptions(cl, o)) return Fail(*fault);
    const std::string program = ThisProgram();
    if (program.empty()) return Fail("cannot find this program to start its runs");
    if (!engine::EnsureFolder(o.out)) return Fail("cannot use the folder " + o.out);
    // The runs' records go into a fresh folder of their own, removed at the end.
    std::string records = (fs::path(o.out) / ".reach-runs-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so records holds the real folder name from here on
    // and cannot be const.
    if (!::mkdtemp(records.data())) return Fail("cannot make a folder in " + o.out + " for the runs");

    std::vector<std::string> problems;
    // Unreadable choice files are reported, and the run goes on with the items that are left.
    ReachReport report = ReadReachItems(o.content, problems);
    for (auto& p : problems) std::fprintf(stderr, "bomnal reach: %s\n", p.c_str());
    // Filled before ReachJobs and Tally: the names become the --choose values, and their number
    // sets how many counters each item gets.
    report.players = {"random"};
    for (auto& h : game::kHeroines) report.players.push_back("love:" + std::string(h.code));
    // The cast fits, since runs is capped at 100000.
    report.runsPerPlayer = static_cast<int>(o.runs);

    std::vector<std::string> recordFiles;
    auto jobs = ReachJobs(o, report.players, records, recordFiles);
    const bool terminal = ::isatty(STDOUT_FILENO);
    // An empty function stands in for the bar when stdout is not a terminal, which keeps carriage
    // returns out of redirected output.
    auto status = RunWorkers(program, jobs, WorkerCount(), terminal ? Progress : std::function<void(size_t, size_t)>());
    // Has to read the records before the folder is removed below.
    const int counted = Tally(report, recordFiles, status);
    std::error_code ec;
    // With the error_code, a failed clean-up does not cost the user the report.
    fs::remove_all(records, ec);
    if (counted == 0) {
        std::fprintf(stderr, "bomnal reach: no run finished; try `bomnal run --content %s --autoplay`\n", o.content.c_str());
        return 1;
    }
    return WriteReport(report, o.out, counted);
}

}  // namespace app
