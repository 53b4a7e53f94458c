#pragma once
// Runs many copies of this program side by side, a few at a time, each with its own
// arguments, their output thrown away; for commands that fan work out to workers.
#include <functional>
#include <string>
#include <vector>

namespace app {

// The path of the running program, or empty when it cannot be found.
std::string ThisProgram();

// Runs `program args` for each job with at most `parallel` at once; `done(finished, total)`
// after each one ends. The exit status of each job, in job order (-1: it did not start or was killed).
std::vector<int> RunWorkers(const std::string& program, const std::vector<std::vector<std::string>>& jobs,
                            int parallel, const std::function<void(size_t, size_t)>& done);

// Runs one program (found on PATH) with this program's output and waits; its exit status, -1 when it could not run.
int RunProgram(const std::string& program, const std::vector<std::string>& args);

// The number of workers to run at once: one per core.
int WorkerCount();

}  // namespace app
