#pragma once
// Files of the content folder changed on disk, for live reload while authoring. The App
// takes the changes once a frame; what a change means is the caller's (AppOptions).
//
// InotifyContentWatch sleeps in the kernel on a thread of its own, so nothing is polled
// while nothing changes; QueuedContentWatch is fed by hand (headless runs and tests).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class ContentWatch {
public:
    virtual ~ContentWatch() = default;
    // Content paths ('/'-separated, relative to the content folder, extension kept)
    // changed since the last call, each once, in the order they first changed.
    virtual std::vector<std::string> TakeChanged() = 0;
};

class QueuedContentWatch : public ContentWatch {
public:
    void Queue(const std::string& path);
    std::vector<std::string> TakeChanged() override;

private:
    std::vector<std::string> queued_;
};

class InotifyContentWatch : public ContentWatch {
public:
    ~InotifyContentWatch() override;
    // Watches every folder under `root` (and folders made later); false, logged, when the
    // system cannot watch. `wake` is called from the watch thread after a change, to cut
    // an idle frame's wait short.
    bool Open(const std::string& root, std::function<void()> wake = {});
    std::vector<std::string> TakeChanged() override;

private:
    void AddFolder(const std::string& relative);
    void Read();

    std::string root_;
    std::function<void()> wake_;
    int fd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::pair<int, std::string>> folders_;  // watch descriptor → relative folder
    std::vector<std::string> changed_;
    std::atomic<bool> any_{false};
};

}  // namespace engine
