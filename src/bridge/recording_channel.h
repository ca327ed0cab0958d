#pragma once
// A channel for tests: records every call with its arguments and answers
// from a script. Unscripted methods answer 0, false or "" and count as known,
// unless the channel is told to treat them as missing.

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/host_channel.h"

class RecordingChannel : public HostChannel {
  public:
    using Responder = std::function<HostAnswer(const HostCall&)>;

    void ScriptInt(const std::string& method, std::int32_t value);
    void ScriptBool(const std::string& method, bool value);
    void ScriptString(const std::string& method, std::string value);
    // A computed answer, e.g. one that depends on the arguments.
    void Script(const std::string& method, Responder responder);
    // A method that this host does not have: recorded, but not "called".
    void ScriptMissing(const std::string& method);
    // When false, only scripted methods are known.
    void SetKnowsUnscripted(bool knows);

    bool Invoke(const HostCall& call, HostAnswer& answer) override;

    std::vector<HostCall> Calls() const;
    std::vector<HostCall> CallsTo(const std::string& method) const;
    // The method names in call order, for checking sequences.
    std::vector<std::string> Methods() const;
    std::size_t Count(const std::string& method) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    std::map<std::string, Responder> script_;
    std::map<std::string, bool> missing_;
    bool knowsUnscripted_ = true;
};
