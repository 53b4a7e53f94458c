#pragma once
// engine/base/ the foundation: includes no other engine folder. No engine folder includes upward.
// The debug log. Game messages are the game's own Korean texts, passed through unchanged.
#include <functional>
#include <string>
#include <vector>

namespace engine {

void Log(const std::string& message);

// For a process-wide instance asked for while the app has wired none: logs once per
// kind what goes wrong and the fix, instead of quietly handing out a private one.
void LogNoInstance(const std::string& kind, const std::string& consequence);

using LogSink = std::function<void(const std::string&)>;
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

// Collects every message while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
