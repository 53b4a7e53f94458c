#pragma once
// engine/store/ may include engine/base only. No engine folder includes upward.
// Whole-file writes that leave either the old or the new file, never a torn one:
// write a temporary beside the target, flush it to disk, rename it over the target.
// A failed write is reported to WriteHealth (logged once per kind), not by each caller.
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class WriteStep { Open, Write, Flush, Rename };

// For tests: called before each step; returning false makes that step fail as a
// crash or a full disk would. The hook may set errno to pick the failure's kind.
using WriteFaultHook = std::function<bool(WriteStep)>;
void SetWriteFaultHook(WriteFaultHook hook);

bool WriteFileAtomic(const std::string& path, const std::string& contents);
// The errno of the last failed WriteFileAtomic.
int LastWriteError();
std::optional<std::string> ReadWholeFile(const std::string& path);
bool EnsureFolder(const std::string& path);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Renames a file out of the way with a suffix that names no existing file; returns the
// new name, or empty when it could not be moved (a read-only folder).
std::string MoveAside(const std::string& path, const std::string& suffix);
// Copies a file aside the same way, leaving the original; the copy's name or empty.
std::string CopyAside(const std::string& path, const std::string& suffix);
// Makes a rename or removal in a folder durable.
void SyncFolder(const std::string& folder);

}  // namespace engine
