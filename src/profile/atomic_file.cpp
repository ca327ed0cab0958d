#include "profile/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "profile/atomic_file_testing.h"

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

using AtomicFileTesting::Fault;

constexpr const char* kTempSuffix = ".tmp";

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes everything, carrying on after signals and partial writes.
std::size_t WriteAll(int fd, const unsigned char* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, bytes + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// The rename only lasts through a power cut once the directory entry that
// records it is on disk too.
int SyncDirectory(const std::string& dir, Fault fault) {
    if (fault == Fault::DirSyncFails) return EIO;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    // Some file systems cannot flush a directory at all; there is nothing
    // more to be had from them.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
    ::close(fd);
    return err;
}

// True for a process that still exists (or that this one may not signal).
bool ProcessAlive(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TempPathFor(const std::string& path) {
    return path + kTempSuffix + "." + std::to_string(static_cast<long>(::getpid()));
}

void RemoveStaleTemps(const std::string& path) {
    const std::string prefix = NameOf(path) + kTempSuffix;
    std::error_code ec;
    std::filesystem::directory_iterator it(DirectoryOf(path), ec);
    if (ec) return;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        bool stale = false;
        if (name.size() == prefix.size()) {
            stale = true;  // the name every process shared before
        } else if (name[prefix.size()] == '.' && name.size() > prefix.size() + 1 &&
                   name.size() < prefix.size() + 12) {
            const std::string digits = name.substr(prefix.size() + 1);
            if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
            const long pid = std::stol(digits);
            stale = pid == static_cast<long>(::getpid()) || !ProcessAlive(pid);
        }
        std::error_code removeError;
        if (stale) std::filesystem::remove(entry.path(), removeError);
    }
}

bool Write(const std::string& path, const void* data, std::size_t length, std::string* error) {
    const Fault fault = AtomicFileTesting::CurrentFault();
    RemoveStaleTemps(path);
    const std::string temp = TempPathFor(path);

    const int fd =
        fault == Fault::OpenTemp ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp, fault == Fault::OpenTemp ? EACCES : errno);

    const std::size_t toWrite = fault == Fault::ShortWrite ? length / 2 : length;
    errno = 0;
    const std::size_t written = WriteAll(fd, static_cast<const unsigned char*>(data), toWrite);
    if (written != length) {
        const int err = errno != 0 && fault != Fault::ShortWrite ? errno : ENOSPC;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(
            error, "wrote " + std::to_string(written) + " of " + std::to_string(length) + " bytes to " + temp,
            err);
    }
    // The data must be on disk before the rename can be, or a crash could
    // leave the new name on an empty file.
    if (fault == Fault::FlushFails || ::fsync(fd) != 0) {
        const int err = fault == Fault::FlushFails ? ENOSPC : errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot flush " + temp, err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot close " + temp, err);
    }
    // Stands in for a crash at this point: the temporary file stays.
    if (fault == Fault::BeforeRename) return Fail(error, "stopped before replacing " + path, EINTR);
    if (fault == Fault::RenameFails || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = fault == Fault::RenameFails ? EACCES : errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + path, err);
    }
    if (const int err = SyncDirectory(DirectoryOf(path), fault); err != 0) {
        return Fail(error, "replaced " + path + " but cannot flush its directory", err);
    }
    return true;
}

}  // namespace AtomicFile
