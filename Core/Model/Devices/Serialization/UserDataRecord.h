#pragma once

#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>

// A value the program keeps with a configuration for one address (a view's setting for a
// device, say), stored in the configuration file beside the element tree.
struct UserDataRecord {
    AddressType address;
    std::uint32_t value = 0;

    bool operator==(const UserDataRecord& other) const {
        return address == other.address && value == other.value;
    }
};
