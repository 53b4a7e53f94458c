#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {
WriteFaultHook& Hook() {
    static WriteFaultHook hook;
    return hook;
}
bool Allowed(WriteStep step) { return !Hook() || Hook()(step); }
}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { Hook() = std::move(hook); }

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    int fd = Allowed(WriteStep::Open) ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    if (fd < 0) {
        Log("could not write " + path);
        return false;
    }
    bool ok = true;
    size_t done = 0;
    // A refused write step still leaves a partial temporary behind, as a crash would.
    size_t limit = Allowed(WriteStep::Write) ? contents.size() : contents.size() / 2;
    while (done < limit) {
        ssize_t n = ::write(fd, contents.data() + done, limit - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ok = done == contents.size();
    if (ok) ok = Allowed(WriteStep::Flush) && ::fsync(fd) == 0;
    ::close(fd);
    if (ok) ok = Allowed(WriteStep::Rename) && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        fs::remove(temp, ec);
        Log("could not write " + path);
        return false;
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        int dir = ::open(target.parent_path().c_str(), O_RDONLY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
    std::string aside = path + suffix;
    for (int n = 2; FileExists(aside); ++n) aside = path + suffix + "." + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

}  // namespace engine
