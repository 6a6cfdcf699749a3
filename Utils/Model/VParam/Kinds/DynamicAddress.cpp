#include "Utils/Model/VParam/Kinds/DynamicAddress.h"

#include "Platform/Net/NetworkAdapters.h"

#include <cstring>

bool isDynamicIPv4Address(std::uint32_t interfaceIndex, std::uint32_t address) {
    orv::net::Ipv4Address wanted {};
    std::memcpy(wanted.data(), &address, wanted.size());
    for (const orv::net::AddressLifetime& held : orv::net::readAddressLifetimes()) {
        if (held.interfaceIndex == interfaceIndex && (held.local == wanted || held.address == wanted)) {
            return !held.isPermanent;
        }
    }
    return false;
}
