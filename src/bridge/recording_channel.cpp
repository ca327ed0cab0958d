/*
 * Stands in for a real host by logging calls and answering them from a script. Each call is logged
 * first, then looked up among the missing methods, then in the script, and last falls back to the
 * setting for unscripted ones. One mutex guards all of that state.
 */
#include "bridge/recording_channel.h"

#include <utility>

void RecordingChannel::ScriptInt(const std::string& method, std::int32_t value) {
    Script(method, [value](const HostCall&) {
        HostAnswer a;
        a.intValue = value;
        return a;
    });
}

void RecordingChannel::ScriptBool(const std::string& method, bool value) {
    Script(method, [value](const HostCall&) {
        HostAnswer a;
        a.boolValue = value;
        return a;
    });
}

// The lambda keeps its own string and copies it into each answer, so the same script can serve
// repeated calls.
void RecordingChannel::ScriptString(const std::string& method, std::string value) {
    Script(method, [value = std::move(value)](const HostCall&) {
        HostAnswer a;
        a.stringValue = value;
        return a;
    });
}

// The missing mark has to go, because Invoke checks it first and would never reach the new script.
void RecordingChannel::Script(const std::string& method, Responder responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    missing_.erase(method);
    script_[method] = std::move(responder);
}

void RecordingChannel::ScriptMissing(const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.erase(method);
    missing_[method] = true;
}

void RecordingChannel::SetKnowsUnscripted(bool knows) {
    std::lock_guard<std::mutex> lock(mutex_);
    knowsUnscripted_ = knows;
}

bool RecordingChannel::Invoke(const HostCall& call, HostAnswer& answer) {
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Logged before the lookup, so calls to missing methods also show up in Calls() and
        // Count().
        calls_.push_back(call);
        if (missing_.count(call.method)) return false;
        auto it = script_.find(call.method);
        // The answer is left untouched here, so the caller keeps whatever it was initialised with.
        if (it == script_.end()) return knowsUnscripted_;
        responder = it->second;
    }
    // Runs outside the lock, since a responder may use this channel again and std::mutex is not
    // recursive. An empty responder counts as known but leaves the answer alone.
    if (responder) answer = responder(call);
    return true;
}

std::vector<HostCall> RecordingChannel::Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<HostCall> RecordingChannel::CallsTo(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HostCall> out;
    for (const HostCall& c : calls_) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

std::vector<std::string> RecordingChannel::Methods() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const HostCall& c : calls_) out.push_back(c.method);
    return out;
}

std::size_t RecordingChannel::Count(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const HostCall& c : calls_) n += c.method == method ? 1u : 0u;
    return n;
}

// Only the log is emptied; scripts and missing marks stay in force.
void RecordingChannel::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}
