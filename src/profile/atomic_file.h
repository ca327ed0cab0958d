#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the
// new content, never a torn mix: the bytes go to a temporary file beside the
// target, are flushed to disk, the temporary file is renamed over it and the
// directory itself is flushed, so that the rename survives a power cut too.

#include <cstddef>
#include <cstdint>
#include <string>

namespace AtomicFile {

// True when all length bytes were written, the file replaced and the
// directory flushed. On failure *error (when given) says which step failed
// and why, and no temporary file of this process is left behind; the
// previous file is untouched, except when only the flush of the directory
// failed: the new content is then in place but may not outlast a power cut.
bool Write(const std::string& path, const void* data, std::size_t length, std::string* error = nullptr);

// The temporary file of one write to path: "<path>.tmp.<process id>.<write>",
// where write numbers this process's writes, so that no two writes share one,
// whether they come from two processes or two threads of one.
std::string TempPathFor(const std::string& path, std::uint64_t write);

// Removes temporary files for path that no write under way owns: those of
// processes that ended (a crash mid-save), those of this process's writes
// that are over, and the names earlier versions used. A file of a write in
// progress, in this process or another running one, is never touched. Write
// calls it before every save.
void RemoveStaleTemps(const std::string& path);

}  // namespace AtomicFile
