#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the
// new content, never a torn mix: the bytes go to a temporary file beside the
// target, are flushed to disk, the temporary file is renamed over it and the
// directory itself is flushed, so that the rename survives a power cut too.

#include <cstddef>
#include <string>

namespace AtomicFile {

// True when all length bytes were written, the file replaced and the
// directory flushed. On failure *error (when given) says which step failed
// and why, and no temporary file of this process is left behind; the
// previous file is untouched, except when only the flush of the directory
// failed: the new content is then in place but may not outlast a power cut.
bool Write(const std::string& path, const void* data, std::size_t length, std::string* error = nullptr);

// The temporary file this process uses for path. The process id is part of
// the name, so that two processes writing the same file never share one.
std::string TempPathFor(const std::string& path);

// Removes temporary files for path that no running process owns any more:
// those of processes that ended (a crash mid-save) and the unnumbered name
// earlier versions used. Write calls it before every save.
void RemoveStaleTemps(const std::string& path);

}  // namespace AtomicFile
