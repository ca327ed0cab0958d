#include "profile/atomic_file.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "profile/atomic_file_testing.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace AtomicFileTesting {
namespace {
std::atomic<Fault> g_fault{Fault::None};
}

Fault CurrentFault() {
    return g_fault.load();
}

ScopedFault::ScopedFault(Fault fault) : previous_(g_fault.exchange(fault)) {}
ScopedFault::~ScopedFault() {
    g_fault.store(previous_);
}

}  // namespace AtomicFileTesting

namespace AtomicFile {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Pushes the data past the C library and the kernel's cache, so the rename
// cannot reach the disk before the content does.
bool FlushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
    if (::fsync(fileno(f)) != 0) return false;
#endif
    return true;
}

}  // namespace

std::string TempPathFor(const std::string& path) {
    return path + ".tmp";
}

bool Write(const std::string& path, const void* data, std::size_t length) {
    using AtomicFileTesting::Fault;
    const Fault fault = AtomicFileTesting::CurrentFault();
    const std::string temp = TempPathFor(path);

    FilePtr f(fault == Fault::OpenTemp ? nullptr : std::fopen(temp.c_str(), "wb"));
    if (!f) return false;
    const std::size_t toWrite = fault == Fault::ShortWrite ? length / 2 : length;
    const std::size_t written = std::fwrite(data, 1, toWrite, f.get());
    const bool flushed = FlushToDisk(f.get());
    const bool closed = std::fclose(f.release()) == 0;
    if (written != length || !flushed || !closed) {
        std::remove(temp.c_str());
        return false;
    }
    if (fault == Fault::BeforeRename) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace AtomicFile
