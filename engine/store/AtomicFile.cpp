/*
 * Puts whole files on disk by way of a temporary, and reads, moves, copies and removes files.
 * WriteFileAtomic asks the test hook before each of its steps and sends every failure through
 * Fail, which keeps the errno for LastWriteError and tells WriteHealth. The other functions
 * neither ask the hook nor report, so their callers must look at the result where there is one.
 */
#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/WriteHealth.h"

namespace engine {
namespace {
WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}
int g_lastError = 0;

// A refused step fails with the errno the hook chose, else as an I/O error.
bool Allowed(WriteStep step) {
    if (!Hook()) return true;
    // Cleared first, so that a value left by an earlier call is not taken for the hook's choice.
    errno = 0;
    if (Hook()(step)) return true;
    if (errno == 0) errno = EIO;
    return false;
}

bool Fail(const std::string& path, int error) {
    g_lastError = error ? error : EIO;
    ReportWriteFailure(path, g_lastError);
    return false;
}
}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { Hook() = std::move(hook); }

int LastWriteError() { return g_lastError; }

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // An error here is not checked: without the folder the open below fails, and its errno is the
    // one reported.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Beside the target, because a rename cannot cross file systems.
    const std::string temp = path + ".tmp";
    int fd = Allowed(WriteStep::Open) ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    if (fd < 0) return Fail(path, errno);
    int error = 0;
    size_t done = 0;
    // A refused write step still leaves a partial temporary behind, as a crash would.
    bool writable = Allowed(WriteStep::Write);
    if (!writable) error = errno;
    // With 9 bytes and a refused write, 4 are written; done then falls short of the size and the
    // write counts as failed.
    size_t limit = writable ? contents.size() : contents.size() / 2;
    while (done < limit) {
        ssize_t n = ::write(fd, contents.data() + done, limit - done);
        // A return of 0 sets no errno, so it is counted as a full disk.
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    bool ok = done == contents.size();
    // Flushed before the rename, or a power loss could leave the target's name on incomplete data.
    // errno is read before close can change it.
    if (ok && !(Allowed(WriteStep::Flush) && ::fsync(fd) == 0)) {
        ok = false;
        error = errno;
    }
    ::close(fd);
    if (ok && !(Allowed(WriteStep::Rename) && std::rename(temp.c_str(), path.c_str()) == 0)) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return Fail(path, error);
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) SyncFolder(target.parent_path().string());
    ReportWriteSuccess();
    return true;
}

void SyncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file gives an empty string; only one that cannot be opened gives no value.
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Asked separately because create_directories returns false for a folder that already exists.
    return std::filesystem::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    // Also false when there was no such file.
    return std::filesystem::remove(path, ec) && !ec;
}

namespace {
std::string FreeName(const std::string& path, const std::string& suffix) {
    std::string aside = path + suffix;
    // If a.json.damaged is taken, the next names tried are a.json.damaged.2 and a.json.damaged.3.
    for (int n = 2; FileExists(aside); ++n) aside = path + suffix + "." + std::to_string(n);
    return aside;
}
}  // namespace

std::string MoveAside(const std::string& path, const std::string& suffix) {
    std::string aside = FreeName(path, suffix);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

std::string CopyAside(const std::string& path, const std::string& suffix) {
    std::string aside = FreeName(path, suffix);
    std::error_code ec;
    std::filesystem::copy_file(path, aside, ec);
    return ec ? std::string() : aside;
}

}  // namespace engine
