/*
 * Guards a data directory with a non-blocking exclusive flock on a file inside it. HoldForProcess
 * turns the three results of Acquire into go or stop and prints the reason Acquire left in the
 * error text. One mutex covers the lookup, the open and the lock, so two threads cannot both try
 * for one directory.
 */
#include "profile/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace DataDirLock {
namespace {

std::mutex g_mutex;
// Directories this process holds. Their descriptors stay open on purpose
// until the process ends: closing one would drop its lock.
std::set<std::string> g_held;

std::string LockPath(const std::string& dir) {
    // An empty dir means the current one; "saves" and "saves/" give the same path, which is the
    // key in g_held.
    std::string path = dir.empty() ? std::string(".") : dir;
    if (path.back() != '/') path.push_back('/');
    return path + kLockFileName;
}

}  // namespace

Result Acquire(const std::string& dir, std::string* error) {
    const std::string path = LockPath(dir);
    std::lock_guard<std::mutex> guard(g_mutex);
    // flock belongs to the open file, so opening it a second time here would clash with our own
    // lock and come back as Busy.
    if (g_held.count(path) != 0) return Result::Held;
    // Close-on-exec, so that no program the game starts keeps the folder
    // locked after the game has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (error) *error = "another copy of the game is using " + dir;
            return Result::Busy;
        }
        if (error) *error = "cannot lock " + path + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    g_held.insert(path);
    return Result::Held;
}

bool HoldForProcess(const std::string& dir) {
    std::string error;
    switch (Acquire(dir, &error)) {
        case Result::Held:
            return true;
        case Result::Busy:
            std::fprintf(stderr,
                         "petalfold: %s; only one game can run on one profile. Close the other one first.\n",
                         error.c_str());
            return false;
        case Result::Unavailable:
            std::fprintf(stderr, "petalfold: %s; carrying on without guarding against a second copy.\n",
                         error.c_str());
            return true;
    }
    return true;
}

}  // namespace DataDirLock
