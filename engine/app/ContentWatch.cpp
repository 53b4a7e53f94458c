/*
 * Collects the content paths that change on disk and hands over each batch once. Open puts watches
 * on the folders and starts a thread that sleeps in poll, turns events into relative paths and
 * stores them; TakeChanged empties that list from the caller's thread. The mutex guards the list
 * and the folder table between the two. The queued kind has no lock, so it must be filled and
 * emptied on one thread.
 */
#include "engine/app/ContentWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {
void AddOnce(std::vector<std::string>& list, const std::string& path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}
}  // namespace

void QueuedContentWatch::Queue(const std::string& path) { AddOnce(queued_, path); }

std::vector<std::string> QueuedContentWatch::TakeChanged() { return std::exchange(queued_, {}); }

InotifyContentWatch::~InotifyContentWatch() {
    if (stopPipe_[1] >= 0) {
        char c = 0;
        (void)!write(stopPipe_[1], &c, 1);
    }
    // The byte in the pipe ends the thread's poll; the join must come before the closing, as the
    // thread uses these descriptors until it returns.
    if (thread_.joinable()) thread_.join();
    for (int fd : {fd_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) close(fd);
}

bool InotifyContentWatch::Open(const std::string& root, std::function<void()> wake) {
    root_ = root;
    wake_ = std::move(wake);
    fd_ = inotify_init1(IN_CLOEXEC);
    if (fd_ < 0 || pipe(stopPipe_) != 0) {
        Log(std::string("content watch unavailable: ") + std::strerror(errno));
        return false;
    }
    // An inotify watch covers one folder and not those below it, so the root and each subfolder
    // get their own.
    AddFolder("");
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) AddFolder(fs::relative(it->path(), root, ec).generic_string());
    thread_ = std::thread([this] { Read(); });
    return true;
}

void InotifyContentWatch::AddFolder(const std::string& relative) {
    const std::string path = relative.empty() ? root_ : root_ + "/" + relative;
    // Editors save by writing in place or by renaming a new file over the old one.
    int wd = inotify_add_watch(fd_, path.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
    if (wd < 0) {
        Log("content watch cannot watch " + path + ": " + std::strerror(errno));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    folders_.emplace_back(wd, relative);
}

void InotifyContentWatch::Read() {
    alignas(inotify_event) char buffer[8192];
    while (true) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) continue;
        bool changed = false;
        for (ssize_t at = 0; at < n;) {
            auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Moved on before any continue below, or the loop would stay on one event: a 16-byte
            // header with 16 name bytes advances by 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->len == 0) continue;
            std::string folder;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // A folder watched twice keeps its descriptor, so the loop runs to the end and the
                // newest name wins, as after a rename.
                for (auto& [wd, name] : folders_)
                    if (wd == e->wd) folder = name;
            }
            std::string path = folder.empty() ? e->name : folder + "/" + e->name;
            if (e->mask & IN_ISDIR) {
                // AddFolder locks the mutex itself, so the lock above had to end with its block.
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) AddFolder(path);
                continue;
            }
            if (e->mask & IN_CREATE) continue;  // its close-after-write follows
            std::lock_guard<std::mutex> lock(mutex_);
            AddOnce(changed_, path);
            changed = true;
        }
        if (changed) {
            // Raised after the paths are stored, while TakeChanged lowers it before taking them: a
            // path that arrives in between is taken now or flagged for the next call.
            any_ = true;
            if (wake_) wake_();
        }
    }
}

std::vector<std::string> InotifyContentWatch::TakeChanged() {
    // One atomic read a frame while nothing changes.
    if (!any_.exchange(false)) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(changed_, {});
}

}  // namespace engine
