#pragma once

#include "Utils/Model/Streams/VStream.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>

namespace frame_test {

inline StreamBytes unreadBytes(const VStream& stream) {
    const std::uint8_t* data = stream.getRawDataPtr();
    return data == nullptr ? StreamBytes() : StreamBytes(data, data + stream.getSize());
}

// Group 1, node 2, sub-node 3, device 133: the short stream form 01 02 03 01 0A 00 41.
inline AddressType shortFormAddress() {
    AddressType address;
    address.setGroupAddress(1);
    address.setNodeAddress(2);
    address.setSubNodeAddress(3);
    address.setDeviceAddress(133);
    return address;
}

// A device number over 4094 needs the long form: 81 41 01 02 03, then 5000 and the
// sub-device as little-endian numbers.
inline AddressType longFormAddress() {
    AddressType address = shortFormAddress();
    address.setDeviceAddress(5000);
    return address;
}

}  // namespace frame_test
