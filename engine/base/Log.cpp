/*
 * Passes each message to the registered sinks in the order they were added; with none registered
 * it goes nowhere. AddLogSink returns the id that RemoveLogSink needs, and LogCapture pairs the
 * two calls in its constructor and destructor.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

namespace {
struct SinkEntry {
    int id;
    LogSink sink;
};
// A function-local static, so a sink added during another file's static initialisation still finds
// the list built.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int g_nextSinkId = 1;
}  // namespace

void Log(const std::string& message) {
    // Copy: a sink may add or remove sinks.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(message);
}

void LogNoInstance(const std::string& kind, const std::string& consequence) {
    static std::set<std::string> told;
    // insert reports false for a kind already told, even when the consequence differs.
    if (!told.insert(kind).second) return;
    Log("engine: no " + kind + " is wired: " + consequence + "; make an engine::App first (tests: test::TestApp)");
}

int AddLogSink(LogSink sink) {
    int id = g_nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void RemoveLogSink(int id) {
    std::erase_if(Sinks(), [id](const SinkEntry& e) { return e.id == id; });
}

LogCapture::LogCapture() : id_(AddLogSink([this](const std::string& m) { lines_.push_back(m); })) {}
LogCapture::~LogCapture() { RemoveLogSink(id_); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

}  // namespace engine
