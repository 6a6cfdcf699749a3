#include "Platform/Process/HostInfo.h"

#include <unistd.h>

#include <array>

namespace orv::platform {

std::string hostName() {
    // Room for any host name the kernel keeps (64 bytes on Linux), with a terminator that
    // gethostname need not write when it truncates.
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) != 0) {
        return {};
    }
    return host.data();
}

}  // namespace orv::platform
