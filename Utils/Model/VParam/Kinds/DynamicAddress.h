#pragma once

#include <cstdint>

// Whether the kernel holds an IPv4 address of an interface as a leased (non-permanent)
// address: addresses that DHCP clients install carry a lifetime, static ones are
// permanent. `address` is in network byte order as it lies in memory (in_addr::s_addr).
// False when the address is not found or the kernel cannot be asked.
bool isDynamicIPv4Address(std::uint32_t interfaceIndex, std::uint32_t address);
