#pragma once
// One game per data directory: two copies saving into one folder would
// overwrite each other's profile. The first copy holds a lock on a file in
// the directory for as long as it runs; the system drops it when the process
// ends, however it ends, so a crash never leaves the folder locked.

#include <string>

namespace DataDirLock {

// The lock file's name inside the data directory.
inline constexpr const char* kLockFileName = "uCPetalfold.lock";

enum class Result {
    Held,         // this process holds the lock (also when it already did)
    Busy,         // another running process holds it
    Unavailable,  // no lock file can be made there (a read-only folder, say)
};

// Takes the lock of dir for the rest of the process's life, without waiting.
// *error says why for Busy and Unavailable.
Result Acquire(const std::string& dir, std::string* error);

// What the host calls at launch: true when the game may go on. With another
// copy running it says so on stderr and gives false. A folder where no lock
// can be made is let through with a warning, since the game can still be
// played there (its saves will report their own failure).
bool HoldForProcess(const std::string& dir);

}  // namespace DataDirLock
