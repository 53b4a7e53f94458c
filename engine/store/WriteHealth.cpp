/*
 * Tracks runs of write failures in one shared state. The first failure of a run makes the player's
 * notice due, and each kind is logged once until a success ends the run and clears the kinds.
 * TakeUnsavedNotice hands the notice out and withdraws it in the same call.
 */
#include "engine/store/WriteHealth.h"

#include <cerrno>
#include <cstring>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct Health {
    std::set<WriteFailureKind> logged;  // kinds told since the last success
    bool failing = false;
    bool noticeDue = false;
    int failures = 0;
};
Health& State() {
    static Health h;
    return h;
}
const char* Describe(WriteFailureKind kind) {
    switch (kind) {
        case WriteFailureKind::DiskFull: return "the disk is full";
        case WriteFailureKind::ReadOnly: return "the data folder is read-only";
        default: return "the write failed";
    }
}
}  // namespace

WriteFailureKind KindOfWriteError(int error) {
    if (error == ENOSPC || error == EDQUOT) return WriteFailureKind::DiskFull;
    if (error == EROFS || error == EACCES || error == EPERM) return WriteFailureKind::ReadOnly;
    return WriteFailureKind::Other;
}

void ReportWriteFailure(const std::string& path, int error) {
    auto& h = State();
    ++h.failures;
    // Only the step from working to failing raises the notice, so one already taken does not
    // return with the next failure.
    if (!h.failing) h.noticeDue = true;
    h.failing = true;
    WriteFailureKind kind = KindOfWriteError(error);
    // insert reports false for a kind already in the set, which was logged earlier in this run.
    if (!h.logged.insert(kind).second) return;
    Log(std::string("could not write ") + path + ": " + Describe(kind) + " (" + std::strerror(error) +
        "); will try again at the next save");
}

void ReportWriteSuccess() {
    auto& h = State();
    if (h.failing) Log("writing to the data folder works again");
    // The failure count and a notice not yet taken outlast the success.
    h.failing = false;
    h.logged.clear();
}

bool TakeUnsavedNotice() {
    auto& h = State();
    bool due = h.noticeDue;
    h.noticeDue = false;
    return due;
}

int WriteFailureCount() { return State().failures; }

void ResetWriteHealth() { State() = Health{}; }

}  // namespace engine
