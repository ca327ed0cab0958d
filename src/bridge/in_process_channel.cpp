/*
 * Answers host calls from a table of handlers keyed by method name, guarded by one mutex. The
 * typed registrations wrap their function into the general handler shape and go through On, so
 * Invoke has one kind to run. Class path and signature take no part in the lookup: methods of the
 * same name in two Java classes share a handler.
 */
#include "bridge/in_process_channel.h"

#include <utility>

void InProcessChannel::On(const std::string& method, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty handler unregisters the method, so Invoke never finds one that would throw when
    // called.
    if (handler) {
        handlers_[method] = std::move(handler);
    } else {
        handlers_.erase(method);
    }
}

void InProcessChannel::OnVoid(const std::string& method, std::function<void(const HostCall&)> handler) {
    // The wrapper itself is never empty. An empty function given here still registers the method:
    // Invoke returns true and leaves the answer as it was.
    On(method, [h = std::move(handler)](const HostCall& call, HostAnswer&) {
        if (h) h(call);
    });
}

void InProcessChannel::OnInt(const std::string& method,
                             std::function<std::int32_t(const HostCall&)> handler) {
    On(method, [h = std::move(handler)](const HostCall& call, HostAnswer& answer) {
        if (h) answer.intValue = h(call);
    });
}

void InProcessChannel::OnBool(const std::string& method, std::function<bool(const HostCall&)> handler) {
    On(method, [h = std::move(handler)](const HostCall& call, HostAnswer& answer) {
        if (h) answer.boolValue = h(call);
    });
}

void InProcessChannel::OnString(const std::string& method,
                                std::function<std::string(const HostCall&)> handler) {
    On(method, [h = std::move(handler)](const HostCall& call, HostAnswer& answer) {
        if (h) answer.stringValue = h(call);
    });
}

void InProcessChannel::Remove(const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.erase(method);
}

bool InProcessChannel::Has(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.count(method) != 0;
}

bool InProcessChannel::Invoke(const HostCall& call, HostAnswer& answer) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = handlers_.find(call.method);
        if (it == handlers_.end()) return false;
        // A copy, so the handler survives being replaced or removed while it runs.
        handler = it->second;
    }
    // Called outside the lock: a handler may call back into the core, which
    // may make further host calls.
    handler(call, answer);
    return true;
}
