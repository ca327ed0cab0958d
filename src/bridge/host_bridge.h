#pragma once
// Which host channel the facades talk to. Installed once at launch by the
// host (or by a test); with none installed every host operation is a no-op
// that answers 0, false or "".

#include <memory>

#include "bridge/host_channel.h"

namespace HostBridge {

void Install(std::shared_ptr<HostChannel> channel);
std::shared_ptr<HostChannel> Installed();
// Whether a channel is installed, without taking the lock or a reference:
// callers check it before they build a call that nobody would take.
bool HasChannel();

// Installs a channel for the lifetime of the object and then puts back the
// one that was there before.
class ScopedChannel {
  public:
    explicit ScopedChannel(std::shared_ptr<HostChannel> channel);
    ~ScopedChannel();
    ScopedChannel(const ScopedChannel&) = delete;
    ScopedChannel& operator=(const ScopedChannel&) = delete;

  private:
    std::shared_ptr<HostChannel> previous_;
};

}  // namespace HostBridge
