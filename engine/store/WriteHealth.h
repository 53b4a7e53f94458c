#pragma once
// How writing to the data folder fares. Every failed write reports here; the log hears of
// each kind of failure once until a write succeeds again, and the game can ask whether
// the player should be told that progress could not be saved.
#include <string>

namespace engine {

enum class WriteFailureKind { DiskFull, ReadOnly, Other };

WriteFailureKind KindOfWriteError(int error);
void ReportWriteFailure(const std::string& path, int error);
void ReportWriteSuccess();
// True once for each run of failures (until a write succeeds again): the moment to tell
// the player.
bool TakeUnsavedNotice();
// Failed writes since the start, for tests and the state dump.
int WriteFailureCount();
void ResetWriteHealth();

}  // namespace engine
