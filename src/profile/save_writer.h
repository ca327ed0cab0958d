#pragma once
// The profile's saves written on a thread of their own, so that the frame that settles a round does
// not wait for the disk (a save is flushed twice: the file and its directory).
//
// The caller hands over a snapshot of the bytes to write; the writer writes snapshots in the order
// they came, one at a time. A snapshot still waiting when a newer one comes is replaced by it: only
// the latest state matters, and the file never goes back from a newer snapshot to an older one.
// Flush waits until everything handed over is on disk (or failed); quitting and pausing call it.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class SaveWriter {
  public:
    // Writes bytes to path whole or not at all (AtomicFile::Write); false with *error on failure.
    using WriteFn = std::function<bool(const std::string& path, const std::vector<unsigned char>& bytes,
                                       std::string* error)>;
    struct Outcome {
        std::uint64_t snapshot = 0;  // the number Submit gave it
        bool ok = false;
        std::string error;
    };
    // Told on the writer thread after each write, before Flush can return for it.
    using ReportFn = std::function<void(const Outcome&)>;

    SaveWriter(WriteFn write, ReportFn report);
    // Writes what is still waiting, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands a snapshot over and returns at once with its number (1, 2, ...).
    std::uint64_t Submit(std::string path, std::vector<unsigned char> bytes);
    // Waits until every snapshot handed over so far is written or replaced by a written one.
    void Flush();
    // The number of the last snapshot written (0 before any).
    std::uint64_t LastWritten() const;

  private:
    struct Snapshot {
        std::uint64_t number = 0;
        std::string path;
        std::vector<unsigned char> bytes;
    };
    void Run();

    WriteFn write_;
    ReportFn report_;
    mutable std::mutex lock_;
    std::condition_variable wake_;  // a snapshot waits, or the end is asked for
    std::condition_variable done_;  // a write is over
    std::optional<Snapshot> waiting_;
    std::uint64_t submitted_ = 0;
    std::uint64_t settled_ = 0;  // every snapshot up to this number is written or replaced
    std::uint64_t written_ = 0;
    bool ending_ = false;
    std::thread thread_;
};
