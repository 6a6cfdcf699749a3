#pragma once

#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>
#include <vector>

// An address from its levels, from the network down: makeAddress({1, 2, 3}) is network 1,
// group 2, node 3.
inline AddressType makeAddress(const std::vector<std::uint32_t>& values) {
    AddressType address;
    for (std::uint32_t value : values) {
        address.append(value);
    }
    return address;
}
