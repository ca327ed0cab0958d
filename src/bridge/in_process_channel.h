#pragma once
// The desktop host's channel: each host method is a C++ handler found by its
// method name. Methods without a handler are unknown, as on a host that lacks
// them.

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "bridge/host_channel.h"

class InProcessChannel : public HostChannel {
  public:
    using Handler = std::function<void(const HostCall& call, HostAnswer& answer)>;

    // Replaces any handler of the same method.
    void On(const std::string& method, Handler handler);
    // Shorthands for the common shapes.
    void OnVoid(const std::string& method, std::function<void(const HostCall&)> handler);
    void OnInt(const std::string& method, std::function<std::int32_t(const HostCall&)> handler);
    void OnBool(const std::string& method, std::function<bool(const HostCall&)> handler);
    void OnString(const std::string& method, std::function<std::string(const HostCall&)> handler);
    void Remove(const std::string& method);
    bool Has(const std::string& method) const;

    bool Invoke(const HostCall& call, HostAnswer& answer) override;

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Handler> handlers_;
};
