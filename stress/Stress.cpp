// Long checks run by scripts/stress.sh, not by the test run:
//   bomnal_stress kill RUNS   autoplay runs killed (SIGKILL) at seeded random moments; after
//                             each, the next start must find every file of the save whole and
//                             all of them from the same save.
//   bomnal_stress soak MONTHS [JOBS]  seeded autoplay months, JOBS at once (default: the
//                             cores); each must end without getting stuck.
// The game runs on the virtual clock as fast as it can; only the kill moments are wall time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/Options.h"
#include "engine/store/AtomicFile.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// One headless run in a child process; its pid.
pid_t Spawn(std::vector<std::string> args) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<std::string> argv = {"bomnal", "run", "--content", BOMNAL_CONTENT, "--log", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    auto cl = app::ParseCommandLine(static_cast<int>(raw.size()), raw.data(), app::kRunCommand);
    std::_Exit(app::RunHeadless(cl));
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Fresh(const std::string& tag) {
    auto dir = fs::temp_directory_path() / ("bomnal-stress-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// The run the kills cut short: long enough that kills land in every part of a day.
const std::vector<std::string> kPlay = {"--autoplay", "--seed", "7", "--choose", "random", "--days", "20",
                                        "--max-seconds", "100000"};

// What a save holds once the game has started on it again: the progress values and the two
// save files. Not the scenario name, which follows each scenario load within the day, nor
// what is kept as soon as it happens (settings, album pictures seen).
json SaveOf(const json& dump) {
    json save = {{"files", dump["files"]}, {"progress", json::object()}};
    save["files"].erase("preferences.json");
    auto& ints = dump["prefs"]["ints"];
    for (const char* key : {"Day", "HP", "MP", "IQ", "Money", "JiyooLove", "HannahLove", "RuliLove", "jyIndex",
                            "hnIndex", "rlIndex", "LastRepeatIndex"})
        if (ints.contains(key)) save["progress"][key] = ints[key];
    return save;
}

int Kill(int runs) {
    std::mt19937 random(20261224);
    std::string work = Fresh("kill");
    // The run uninterrupted: how long it takes, and that it plays through.
    auto started = std::chrono::steady_clock::now();
    std::string data = work + "/whole";
    int status = Wait(Spawn([&] {
        auto a = kPlay;
        a.insert(a.end(), {"--data", data});
        return a;
    }()));
    double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (status != 0) {
        std::fprintf(stderr, "kill: the uninterrupted run ended with status %d\n", status);
        return 1;
    }
    std::uniform_real_distribution<double> moment(0, whole);
    std::map<int, std::pair<json, int>> byDay;  // the save seen for each saved day, and at which run
    int faults = 0;
    for (int run = 0; run < runs; ++run) {
        data = work + "/run" + std::to_string(run);
        pid_t pid = Spawn([&] {
            auto a = kPlay;
            a.insert(a.end(), {"--data", data});
            return a;
        }());
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(pid, SIGKILL);
        Wait(pid);
        // The next start: it finishes an interrupted save before reading anything.
        std::string dumpFile = work + "/dump.json";
        int restart = Wait(Spawn({"--data", data, "--max-seconds", "0", "--dump", dumpFile}));
        auto text = engine::ReadWholeFile(dumpFile);
        json dump = text ? json::parse(*text, nullptr, false) : json();
        auto fault = [&](const std::string& what) {
            std::fprintf(stderr, "kill run %d: %s\n", run, what.c_str());
            ++faults;
        };
        if (restart != 0 || dump.is_discarded() || dump.is_null()) {
            fault("the game did not start again on the save (status " + std::to_string(restart) + ")");
            fs::remove_all(data);
            continue;
        }
        for (auto& [name, contents] : dump["files"].items()) {
            if (name.find(".damaged") != std::string::npos) fault("a save file was found damaged: " + name);
            if (name.find("pending-save") != std::string::npos) fault("the interrupted save was not finished");
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 &&
                json::parse(contents.get<std::string>(), nullptr, false).is_discarded())
                fault("unreadable: " + name);
        }
        int day = dump["prefs"]["ints"].value("Day", -1);
        if (day < 0) {  // killed before the first save: a new game, files made as needed
            fs::remove_all(data);
            continue;
        }
        json save = SaveOf(dump);
        auto [it, fresh] = byDay.try_emplace(day, save, run);
        if (!fresh && it->second.first != save)
            fault("the save of day " + std::to_string(day) + " differs from the one of run " +
                  std::to_string(it->second.second) + ": files from different saves\n" + save.dump() + "\n" +
                  it->second.first.dump());
        fs::remove_all(data);
    }
    std::printf("kill: %d runs over %.2f s each, %zu different saved days, %d faults\n", runs, whole, byDay.size(), faults);
    fs::remove_all(work);
    return faults == 0 ? 0 : 1;
}

int Soak(int months, int jobs) {
    std::string work = Fresh("soak");
    std::map<pid_t, int> running;  // pid → seed
    int next = 1, faults = 0, done = 0;
    while (done < months) {
        while (next <= months && static_cast<int>(running.size()) < jobs) {
            std::string seed = std::to_string(next);
            running[Spawn({"--autoplay", "--seed", seed, "--choose", "random", "--phone", "0.1", "--days", "31",
                           "--max-seconds", "100000", "--data", work + "/" + seed})] = next;
            ++next;
        }
        int status = 0;
        pid_t pid = ::wait(&status);
        if (pid < 0) break;
        int seed = running[pid];
        running.erase(pid);
        ++done;
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (code != 0) {
            std::fprintf(stderr, "soak: the month of seed %d ended with status %d%s\n", seed, code,
                         code == 3 ? " (autoplay stuck)" : "");
            ++faults;
        }
        fs::remove_all(work + "/" + std::to_string(seed));
    }
    std::printf("soak: %d months on %d cores, %d faults\n", done, jobs, faults);
    fs::remove_all(work);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    int count = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "kill" && count > 0) return Kill(count);
    int jobs = argc > 3 ? std::atoi(argv[3]) : static_cast<int>(std::thread::hardware_concurrency());
    if (what == "soak" && count > 0) return Soak(count, std::max(1, jobs));
    std::fprintf(stderr, "usage: bomnal_stress kill RUNS | soak MONTHS [JOBS]\n");
    return 2;
}
