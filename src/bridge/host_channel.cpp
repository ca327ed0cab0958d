/*
 * Reads a call argument as 64 bits, whichever integer type it was stored with.
 */
#include "bridge/host_channel.h"

std::int64_t HostCall::Arg(std::size_t index) const {
    if (index >= args.size()) return 0;
    return std::visit([](auto v) { return static_cast<std::int64_t>(v); }, args[index]);
}
