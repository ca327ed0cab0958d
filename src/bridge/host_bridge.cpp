/*
 * Holds the one process-wide channel under a mutex. Readers get their own reference, so a channel
 * replaced during a call lives until that call lets go of it.
 */
#include "bridge/host_bridge.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace HostBridge {
namespace {
std::mutex g_mutex;
std::shared_ptr<HostChannel> g_channel;
// Mirrors g_channel and changes under g_mutex; read without the lock it may be outdated, so
// Installed() can still give null.
std::atomic<bool> g_hasChannel{false};
}  // namespace

void Install(std::shared_ptr<HostChannel> channel) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_channel = std::move(channel);
    g_hasChannel.store(g_channel != nullptr, std::memory_order_release);
}

bool HasChannel() {
    return g_hasChannel.load(std::memory_order_acquire);
}

std::shared_ptr<HostChannel> Installed() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_channel;
}

ScopedChannel::ScopedChannel(std::shared_ptr<HostChannel> channel) : previous_(Installed()) {
    Install(std::move(channel));
}

ScopedChannel::~ScopedChannel() {
    Install(std::move(previous_));
}

}  // namespace HostBridge
