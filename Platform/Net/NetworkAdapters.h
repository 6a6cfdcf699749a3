#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The computer's network adapters and the IPv4 addresses the kernel gives them.
namespace orv::net {

// An IPv4 address as its four bytes in written order: 192.0.2.1 is {192, 0, 2, 1}.
using Ipv4Address = std::array<std::uint8_t, 4>;

// One IPv4 address of one adapter.
struct AdapterAddress {
    std::string interfaceName;         // "eth0"
    std::uint32_t interfaceIndex = 0;  // the kernel's number for the adapter; 0 when it has gone meanwhile
    Ipv4Address address{};
    Ipv4Address netmask{};  // all zero when the adapter gives none
    bool isUp = false;      // switched on
    bool isLoopback = false;
};

// Every IPv4 address of every adapter, in the kernel's order (an adapter may hold several);
// empty when the adapters cannot be listed.
std::vector<AdapterAddress> listAdapterAddresses();

// Whether the kernel holds an IPv4 address for good or for a lifetime.
struct AddressLifetime {
    std::uint32_t interfaceIndex = 0;
    std::optional<Ipv4Address> local;    // this computer's address
    std::optional<Ipv4Address> address;  // the same, or the far end's on a point-to-point link
    bool isPermanent = false;  // false: it expires unless renewed, as the leases DHCP clients install
};

// The lifetime state of every IPv4 address, from the kernel's routing socket, in the
// kernel's order. Empty when the kernel cannot be asked; a listing broken off part way
// gives the addresses read before the break.
std::vector<AddressLifetime> readAddressLifetimes();

// What one batch of the kernel's reply to an IPv4 address dump says: the lifetime state of
// each new-address message it holds, in order, and whether the dump ends in it (a done or
// an error message, after which nothing is read). The reply is outside input: a message
// that does not fit in the batch ends the batch, and one too short for an address, or of
// another family, is passed over.
struct AddressDumpPart {
    std::vector<AddressLifetime> lifetimes;
    bool finished = false;
};
AddressDumpPart parseAddressDump(std::span<const std::uint8_t> bytes);

}  // namespace orv::net
