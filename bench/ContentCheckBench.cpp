// The content check on large tables: a calendar of N days and an event list of 5 N lines,
// every line naming a date key. Its time must grow with N, not with N squared.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "game/content/ContentCheck.h"

namespace {

std::string Tables(int days) {
    namespace fs = std::filesystem;
    std::string root = (fs::temp_directory_path() / ("bomnal-bench-tables-" + std::to_string(days))).string();
    if (fs::exists(root + "/NextDayData/DayEventData.txt")) return root;
    fs::create_directories(root + "/NextDayData");
    std::ofstream dates(root + "/NextDayData/DateData.txt");
    std::ofstream events(root + "/NextDayData/DayEventData.txt");
    for (int d = 0; d < days; ++d) {
        std::string key = "D" + std::to_string(100000 + d);
        dates << d << "," << key << ",3월 2일,화요일\n";
        for (int e = 0; e < 5; ++e) events << "ev_" << key << "_" << e << "\n";
    }
    return root;
}

void BM_ContentCheckTables(benchmark::State& state) {
    std::string root = Tables(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::CheckContent(root, {}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ContentCheckTables)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
