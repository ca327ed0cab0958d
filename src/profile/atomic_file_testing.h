#pragma once
// Failure injection for the atomic writer, used by tests to stand in for a
// crash or a full disk at a given step. Nothing in the game sets it.

namespace AtomicFileTesting {

enum class Fault {
    None,
    OpenTemp,      // the temporary file cannot be created
    ShortWrite,    // only part of the data reaches the temporary file
    FlushFails,    // the data cannot be flushed to disk (a full disk shows here)
    BeforeRename,  // the process stops after writing, before the rename
    RenameFails,   // the rename is refused
    DirSyncFails,  // the directory cannot be flushed after the rename
};

// Injects a fault into every write for the lifetime of the object.
class ScopedFault {
  public:
    explicit ScopedFault(Fault fault);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

  private:
    Fault previous_;
};

}  // namespace AtomicFileTesting
