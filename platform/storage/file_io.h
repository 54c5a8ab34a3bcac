#pragma once
// Low-level whole-file reading and crash-safe writing. These never log and never throw: they
// report the reason of a failure through `error`. DataFolder and Resources add the log lines.
#include <cstddef>
#include <optional>
#include <string>

namespace engine::file_io {

// Reads the whole regular file at `path` into `out`. On failure returns false and sets `error`.
// Anything else with that name (a folder, a FIFO, a device) is refused without waiting on it,
// and so is a file of more than `max_bytes`, unread.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error,
                   std::size_t max_bytes = static_cast<std::size_t>(-1));

// Replaces the file at `path` with `text` so that a crash leaves either the old or the new
// content, never a mix:
//   1. write a temporary file in the same folder,
//   2. flush it to disk,
//   3. rename it over the target,
//   4. flush the folder so the rename itself is on disk.
// On failure before step 3 the temporary file is removed and the old file is untouched.
// A path that is a symbolic link is written through to the file it points to only when that
// file lies in the link's own folder or below it; a link that leads anywhere else is replaced by
// a regular file, the file it led to left untouched, and `redirected` names that file.
// The new file keeps the mode of the file it replaces (a new one is 0600).
// `warning` is set (and true returned) when only step 4 failed: the new content is in place.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error,
                         std::string& warning, std::string* redirected = nullptr);

// The file a chain of symbolic links at `path` ends at (the path itself when it is none).
std::string LinkTarget(const std::string& path);

// Removes the temporary files that a crash in WriteFileAtomically left in `folder`
// (".NAME.tmp-XXXXXX"). Returns how many went.
int RemoveLeftoverTemporaries(const std::string& folder);

// Test hook: the next WriteFileAtomically stops with an error after writing this many bytes
// of the temporary file (one shot). std::nullopt disarms it.
void FailNextWriteAfter(std::optional<std::size_t> bytes);

}  // namespace engine::file_io
