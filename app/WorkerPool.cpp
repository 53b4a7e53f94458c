/*
 * Starts programs as child processes and collects their exit statuses. Both entry points go
 * through Spawn: RunProgram starts one child that shares this program's output and blocks until it
 * ends, while RunWorkers keeps a limited number of silent children going and starts the next job
 * as one finishes. A map from process id to job index puts each status back in job order, whatever
 * order the children end in.
 */
#include "app/WorkerPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <filesystem>
#include <map>
#include <thread>

extern char** environ;

namespace app {

std::string ThisProgram() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

// hardware_concurrency may return 0 when the count is unknown, so at least one worker is given.
int WorkerCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

namespace {

// Started directly, without a shell, so no argument is ever read as a command.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, bool quiet, bool search) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once the vector is complete, since growing it would move the strings
    // they point into.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    // Both calls return an error number and leave pid unspecified on failure, hence the reset to
    // -1 below.
    int failed = search ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    if (failed) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
    // The child writes to the same descriptor directly, so text still buffered here would
    // otherwise come out after the child's.
    std::fflush(stdout);
    pid_t pid = Spawn(program, args, false, true);
    if (pid <= 0) return -1;
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

std::vector<int> RunWorkers(const std::string& program, const std::vector<std::vector<std::string>>& jobs,
                            int parallel, const std::function<void(size_t, size_t)>& done) {
    std::vector<int> status(jobs.size(), -1);
    std::map<pid_t, size_t> running;
    size_t next = 0, finished = 0;
    while (finished < jobs.size()) {
        // With 5 jobs and parallel 2, jobs 0 and 1 start at once and job 2 when either ends. A
        // limit of 0 or less counts as 1, or nothing would ever start.
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, parallel)) {
            pid_t pid = Spawn(program, jobs[next], true, false);
            if (pid > 0) {
                running[pid] = next;
            } else {
                // A job that did not start keeps its -1 and counts as finished, or the outer loop
                // would not end.
                ++finished;
                if (done) done(finished, jobs.size());
            }
            ++next;
        }
        if (running.empty()) continue;
        int wstatus = 0;
        pid_t pid = ::waitpid(-1, &wstatus, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;  // no children left to wait for
        }
        auto it = running.find(pid);
        // waitpid(-1) takes any child of this process, so one started elsewhere is passed over.
        if (it == running.end()) continue;
        status[it->second] = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        running.erase(it);
        ++finished;
        if (done) done(finished, jobs.size());
    }
    return status;
}

}  // namespace app
