#include "profile/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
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

// The writes of this process that are under way, by number: their temporary
// files belong to a live write even though the process id is this one's.
std::atomic<std::uint64_t> g_lastWrite{0};
std::mutex g_liveMutex;
std::set<std::uint64_t> g_liveWrites;

bool WriteIsLive(std::uint64_t write) {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return g_liveWrites.count(write) != 0;
}

// A write's number, registered as live from before its temporary file exists
// until after it is renamed or removed.
class LiveWrite {
  public:
    LiveWrite() : number_(g_lastWrite.fetch_add(1) + 1) {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_liveWrites.insert(number_);
    }
    ~LiveWrite() {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_liveWrites.erase(number_);
    }
    LiveWrite(const LiveWrite&) = delete;
    LiveWrite& operator=(const LiveWrite&) = delete;
    std::uint64_t number() const { return number_; }

  private:
    std::uint64_t number_;
};

bool AllDigits(const std::string& text) {
    return !text.empty() && text.size() < 20 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether a temporary file name's ending (what follows "<name>.tmp") is one
// no live write owns: the bare name every process shared long ago, ".<pid>"
// of the one-per-process names before, or ".<pid>.<write>". Other endings are
// not this writer's and stay.
bool StaleEnding(const std::string& ending) {
    if (ending.empty()) return true;
    if (ending[0] != '.') return false;
    const std::string rest = ending.substr(1);
    const std::size_t dot = rest.find('.');
    const std::string pidText = rest.substr(0, dot);
    const std::string writeText = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
    if (!AllDigits(pidText) || (dot != std::string::npos && !AllDigits(writeText))) return false;
    // A number beyond any process id (pid_t is an int) names no process: not
    // ours. Read without std::stol, which throws past a long (32 bits in the
    // browser edition).
    long long pid = 0;
    const auto [end, parsed] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (parsed != std::errc() || pid > std::numeric_limits<pid_t>::max()) return false;
    if (pid != static_cast<long long>(::getpid())) return !ProcessAlive(static_cast<long>(pid));
    // This process: a file of a write that is over (one stopped before its
    // rename), never one of a write still going on in another thread.
    return dot == std::string::npos || !WriteIsLive(std::stoull(writeText));
}

}  // namespace

std::string TempPathFor(const std::string& path, std::uint64_t write) {
    return path + kTempSuffix + "." + std::to_string(static_cast<long>(::getpid())) + "." +
           std::to_string(write);
}

void RemoveStaleTemps(const std::string& path) {
    const std::string prefix = NameOf(path) + kTempSuffix;
    std::error_code ec;
    // Stepped with error codes: a folder that turns unreadable half-way
    // through ends the clean-up, never the save.
    for (std::filesystem::directory_iterator it(DirectoryOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code removeError;
        if (StaleEnding(name.substr(prefix.size()))) std::filesystem::remove(it->path(), removeError);
    }
}

bool Write(const std::string& path, const void* data, std::size_t length, std::string* error) {
    const Fault fault = AtomicFileTesting::CurrentFault();
    const LiveWrite write;
    RemoveStaleTemps(path);
    const std::string temp = TempPathFor(path, write.number());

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
