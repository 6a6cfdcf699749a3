// The kernel's reply to an IPv4 address dump, read by orv::net::parseAddressDump as the
// adapter code reads each batch it receives. Besides the sanitizers it checks that no
// more addresses are read than the batch has room for whole messages, and that the input
// read from a misaligned place reads the same as from an aligned one.
#include "fuzz/support/FuzzTarget.h"

#include "Platform/Net/NetworkAdapters.h"

#include <vector>

namespace {

// A new-address message is at least its 16-byte header and the 8-byte address message.
constexpr std::size_t kShortestAddressMessage = 24;

bool sameLifetimes(const std::vector<orv::net::AddressLifetime>& a, const std::vector<orv::net::AddressLifetime>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].interfaceIndex != b[i].interfaceIndex || a[i].local != b[i].local || a[i].address != b[i].address ||
            a[i].isPermanent != b[i].isPermanent) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orv::net::AddressDumpPart part = orv::net::parseAddressDump({data, size});
    orv::fuzz::require(part.lifetimes.size() <= size / kShortestAddressMessage, "more addresses read than fit");

    std::vector<std::uint8_t> shifted(size + 1);
    std::copy(data, data + size, shifted.begin() + 1);
    const orv::net::AddressDumpPart again = orv::net::parseAddressDump(std::span(shifted).subspan(1));
    orv::fuzz::require(again.finished == part.finished && sameLifetimes(again.lifetimes, part.lifetimes),
                       "a batch reads differently from another place in memory");
    return 0;
}
