#include "profile/save_writer.h"

#include <utility>

SaveWriter::SaveWriter(WriteFn write, ReportFn report)
    : write_(std::move(write)), report_(std::move(report)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> l(lock_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t SaveWriter::Submit(std::string path, std::vector<unsigned char> bytes) {
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> l(lock_);
        number = ++submitted_;
        // A snapshot not begun yet is older than this one: writing it too would only cost a flush.
        waiting_ = Snapshot{number, std::move(path), std::move(bytes)};
    }
    wake_.notify_one();
    return number;
}

void SaveWriter::Flush() {
    std::unique_lock<std::mutex> l(lock_);
    const std::uint64_t wanted = submitted_;
    done_.wait(l, [this, wanted] { return settled_ >= wanted; });
}

std::uint64_t SaveWriter::LastWritten() const {
    std::lock_guard<std::mutex> l(lock_);
    return written_;
}

void SaveWriter::Run() {
    std::unique_lock<std::mutex> l(lock_);
    for (;;) {
        wake_.wait(l, [this] { return waiting_.has_value() || ending_; });
        // Ending writes what still waits first: a save asked for before the quit reaches the disk.
        if (!waiting_) return;
        Snapshot s = std::move(*waiting_);
        waiting_.reset();
        l.unlock();
        Outcome outcome;
        outcome.snapshot = s.number;
        outcome.ok = write_(s.path, s.bytes, &outcome.error);
        if (report_) report_(outcome);
        l.lock();
        if (outcome.ok) written_ = s.number;
        settled_ = s.number;
        done_.notify_all();
    }
}
