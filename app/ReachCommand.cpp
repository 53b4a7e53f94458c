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

void Progress(size_t done, size_t total) {
    constexpr size_t kWidth = 30;
    size_t filled = total ? done * kWidth / total : kWidth;
    std::printf("\r[%s%s] %zu/%zu runs", std::string(filled, '#').c_str(), std::string(kWidth - filled, '-').c_str(),
                done, total);
    if (done == total) std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int RunReach(const CommandLine& cl) {
    const std::string content = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    auto runs = cl.Has("runs") ? cl.GetInt("runs") : std::optional<long long>(20);
    auto seed = cl.Has("seed") ? cl.GetInt("seed") : std::optional<long long>(1);
    auto days = cl.Has("days") ? cl.GetInt("days") : std::optional<long long>(-1);
    const std::string out = cl.Get("out", "reach");
    std::string fault;
    if (!runs || *runs < 1 || *runs > 100000) fault = "--runs needs a whole number of runs from 1";
    else if (!seed || *seed < 0) fault = "--seed needs a whole number";
    else if (!days || (cl.Has("days") && (*days < 0 || *days > 1000000))) fault = "--days needs a whole number of days";
    else if (out.empty()) fault = "--out needs a folder";
    else if (auto missing = MissingContentFolder(content)) fault = *missing;
    if (!fault.empty()) {
        std::fprintf(stderr, "bomnal reach: %s\n", fault.c_str());
        return 2;
    }
    const std::string program = ThisProgram();
    if (program.empty() || !engine::EnsureFolder(out)) {
        std::fprintf(stderr, "bomnal reach: cannot %s\n", program.empty() ? "find this program to start its runs" : ("use the folder " + out).c_str());
        return 2;
    }

    std::vector<std::string> problems;
    ReachReport report = ReadReachItems(content, problems);
    for (auto& p : problems) std::fprintf(stderr, "bomnal reach: %s\n", p.c_str());
    report.players = {"random"};
    for (auto& h : game::kHeroines) report.players.push_back("love:" + std::string(h.code));
    report.runsPerPlayer = static_cast<int>(*runs);

    // The runs' records go into a fresh folder of their own, removed at the end.
    std::string pattern = (fs::path(out) / ".reach-runs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bomnal reach: cannot make a folder in %s for the runs\n", out.c_str());
        return 2;
    }
    const fs::path records = pattern;
    std::error_code ec;
    std::vector<std::vector<std::string>> jobs;
    std::vector<std::string> recordFiles;
    for (size_t p = 0; p < report.players.size(); ++p)
        for (long long i = 0; i < *runs; ++i) {
            const std::string player = report.players[p];
            recordFiles.push_back((records / (std::to_string(p) + "-" + std::to_string(i) + ".txt")).string());
            std::vector<std::string> args = {"run", "--content", content, "--autoplay", "--choose", player == "random" ? "random" : player,
                                             "--seed", std::to_string(*seed + i), "--max-seconds", kRunSeconds,
                                             "--log", "/dev/null", "--reach", recordFiles.back()};
            if (*days >= 0) args.insert(args.end(), {"--days", std::to_string(*days)});
            jobs.push_back(std::move(args));
        }
    const bool terminal = ::isatty(STDOUT_FILENO);
    auto status = RunWorkers(program, jobs, WorkerCount(), terminal ? Progress : std::function<void(size_t, size_t)>());

    int counted = 0, stuck = 0;
    for (size_t j = 0; j < jobs.size(); ++j) {
        // A stuck run still counts what it reached before.
        if (status[j] == 3) ++stuck;
        auto keys = ReadReachRecord(recordFiles[j]);
        if (!keys) continue;
        report.Add(j / static_cast<size_t>(*runs), *keys);
        ++counted;
    }
    fs::remove_all(records, ec);
    if (counted == 0) {
        std::fprintf(stderr, "bomnal reach: no run finished; try `bomnal run --content %s --autoplay`\n", content.c_str());
        return 1;
    }
    if (counted < static_cast<int>(jobs.size()))
        std::fprintf(stderr, "bomnal reach: %zu of %zu runs failed and are not counted\n", jobs.size() - counted, jobs.size());
    if (stuck) std::fprintf(stderr, "bomnal reach: %d runs got stuck; what they reached before counts\n", stuck);
    report.Sort();

    const std::string text = (fs::path(out) / "reach.txt").string(), csv = (fs::path(out) / "reach.csv").string(),
                      png = (fs::path(out) / "reach.png").string();
    if (!engine::WriteFileAtomic(text, report.Text()) || !engine::WriteFileAtomic(csv, report.Csv())) {
        std::fprintf(stderr, "bomnal reach: cannot write the report into %s\n", out.c_str());
        return 1;
    }
    std::printf("bomnal reach: %d runs; the report is in %s and %s\n", counted, text.c_str(), csv.c_str());
    if (RunProgram("sh", {std::string(BOMNAL_TOOLS) + "/reach-chart.sh", csv, png}) == 0)
        std::printf("bomnal reach: the chart is in %s\n", png.c_str());
    else
        std::fprintf(stderr, "bomnal reach: no chart drawn (see above); the tables stand\n");
    return 0;
}

}  // namespace app
