#pragma once
// Whole-file writes that leave either the old or the new file, never a torn one:
// write a temporary beside the target, flush it to disk, rename it over the target.
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class WriteStep { Open, Write, Flush, Rename };

// For tests: called before each step; returning false makes that step fail as a
// crash or a full disk would.
using WriteFaultHook = std::function<bool(WriteStep)>;
void SetWriteFaultHook(WriteFaultHook hook);

bool WriteFileAtomic(const std::string& path, const std::string& contents);
std::optional<std::string> ReadWholeFile(const std::string& path);
bool EnsureFolder(const std::string& path);
bool FileExists(const std::string& path);
// Renames a file out of the way with a suffix that names no existing file; returns the new name.
std::string MoveAside(const std::string& path, const std::string& suffix);

}  // namespace engine
