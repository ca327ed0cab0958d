#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the
// new content, never a torn mix: the bytes go to a temporary file beside the
// target, are flushed to disk, and the temporary file is renamed over it.

#include <cstddef>
#include <string>

namespace AtomicFile {

// True when all length bytes were written and the file replaced.
bool Write(const std::string& path, const void* data, std::size_t length);

// The temporary file used for path.
std::string TempPathFor(const std::string& path);

}  // namespace AtomicFile
