#pragma once
// One outstanding question to the host (an advertisement, a rewarded video)
// whose answer may come late, twice, after the asking screen is gone, or
// never. The bridge keeps the actions it is given beyond the screen's life,
// so the screen hands it wrapped actions: the first of them to run (or the
// screen's own deadline) closes the gate, and every later one does nothing.
// The gate dies with its owner, which closes it too.

#include <functional>
#include <memory>
#include <utility>

class HostAnswerGate {
  public:
    using Action = std::function<void()>;

    HostAnswerGate() = default;
    HostAnswerGate(const HostAnswerGate&) = delete;
    HostAnswerGate& operator=(const HostAnswerGate&) = delete;
    ~HostAnswerGate() { close(); }

    // A new question: whatever the previous one left waiting is closed.
    void open() {
        close();
        open_ = std::make_shared<bool>(true);
    }
    // No action of the current question will run any more.
    void close() {
        if (open_) *open_ = false;
        open_.reset();
    }
    bool isOpen() const { return open_ && *open_; }

    // An action that runs fn only while this question is still open, and
    // closes it first, so fn may open the next question.
    Action wrap(Action fn) const {
        std::weak_ptr<bool> handle = open_;
        return [handle, fn = std::move(fn)] {
            std::shared_ptr<bool> alive = handle.lock();
            if (!alive || !*alive) return;
            *alive = false;
            if (fn) fn();
        };
    }

  private:
    std::shared_ptr<bool> open_;
};
