#include "Utils/Model/VParam/Kinds/IPAddressParam.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "Platform/Net/NetworkAdapters.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Kinds/DynamicAddress.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

// The stored integer's bytes in address order: byte 0 in the lowest 8 bits.
std::int32_t fromAddressBytes(const unsigned char* bytes) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::array<unsigned char, 4> toAddressBytes(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 24)};
}

// inet_aton reads every form inet_addr reads (fewer than four parts, octal and hex parts),
// so texts stored by earlier versions still read, but it tells a refused text apart from
// 255.255.255.255 instead of turning it into that broadcast address.
// inet_aton also takes anything after a blank ("10.0.0.1 junk"): texts with white space
// are refused first, so nothing typed is silently dropped.
bool parseAddress(const std::string& text, std::int32_t& value) {
    in_addr address{};
    const bool hasSpace = std::any_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    if (hasSpace || inet_aton(text.c_str(), &address) == 0) {
        return false;
    }
    value = fromAddressBytes(reinterpret_cast<const unsigned char*>(&address.s_addr));
    return true;
}

std::int32_t fromAddress(const orv::net::Ipv4Address& address) { return fromAddressBytes(address.data()); }

// One line of the kernel's IPv4 routing table (/proc/net/route).
struct RouteEntry {
    std::string interfaceName;
    std::int32_t destination = 0;
    std::int32_t gateway = 0;
    std::int32_t mask = 0;
    std::uint32_t metric = 0;
};

// The table holds each address as host-order hex of the network-order bytes.
std::int32_t routeAddress(const std::string& hexText) {
    std::uint32_t raw = 0;
    std::istringstream hex(hexText);
    hex >> std::hex >> raw;
    unsigned char bytes[4];
    std::memcpy(bytes, &raw, sizeof bytes);
    return fromAddressBytes(bytes);
}

std::vector<RouteEntry> readRoutes() {
    std::vector<RouteEntry> routes;
    std::ifstream table("/proc/net/route");
    std::string line;
    std::getline(table, line);  // header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        RouteEntry entry;
        std::string destination;
        std::string gateway;
        std::string flags;
        std::string references;
        std::string use;
        std::string mask;
        if (!(fields >> entry.interfaceName >> destination >> gateway >> flags >> references >> use >> entry.metric >>
              mask)) {
            continue;
        }
        entry.destination = routeAddress(destination);
        entry.gateway = routeAddress(gateway);
        entry.mask = routeAddress(mask);
        routes.push_back(entry);
    }
    return routes;
}

// The default gateway of an interface from the kernel's routing table, or 0.
std::int32_t gatewayOf(const std::string& interfaceName) {
    for (const RouteEntry& route : readRoutes()) {
        if (route.interfaceName == interfaceName && route.destination == 0 && route.mask == 0) {
            return route.gateway;
        }
    }
    return 0;
}

int prefixLength(std::int32_t mask) { return std::popcount(static_cast<std::uint32_t>(mask)); }

// The interface the kernel would send to the address through: the most specific route,
// the lowest metric among equally specific ones. Empty when no route reaches it.
std::string bestInterfaceFor(std::int32_t address) {
    const RouteEntry* best = nullptr;
    const std::vector<RouteEntry> routes = readRoutes();
    for (const RouteEntry& route : routes) {
        if ((address & route.mask) != (route.destination & route.mask)) {
            continue;
        }
        if (best == nullptr || prefixLength(route.mask) > prefixLength(best->mask) ||
            (prefixLength(route.mask) == prefixLength(best->mask) && route.metric < best->metric)) {
            best = &route;
        }
    }
    return best != nullptr ? best->interfaceName : std::string();
}

// Ethernet in the kernel's sense (ARPHRD_ETHER, which wireless adapters report too).
bool isEthernet(const std::string& interfaceName) {
    std::ifstream type("/sys/class/net/" + interfaceName + "/type");
    int hardwareType = 0;
    return static_cast<bool>(type >> hardwareType) && hardwareType == 1;
}

void describe(const orv::net::AdapterAddress& adapter, bool& dhcp, InternationalString& address,
              InternationalString& mask, InternationalString& gateway) {
    std::uint32_t inMemoryOrder = 0;  // as in_addr holds it
    std::memcpy(&inMemoryOrder, adapter.address.data(), sizeof inMemoryOrder);
    dhcp = isDynamicIPv4Address(adapter.interfaceIndex, inMemoryOrder);
    address = IPAddressParam::stringFromIpAddress(fromAddress(adapter.address));
    mask = IPAddressParam::stringFromIpAddress(fromAddress(adapter.netmask));
    gateway = IPAddressParam::stringFromIpAddress(gatewayOf(adapter.interfaceName));
}

}  // namespace

IPAddressParamInfo::IPAddressParamInfo(std::uint16_t id, const char* initialText, int nameId, int descriptionId,
                                       const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : IntegerParamInfo("IPAddressParamInfo", id, 0, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                       std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
      m_initialText(initialText != nullptr ? initialText : "") {}

IPAddressParamInfo::IPAddressParamInfo(std::uint16_t id, const char* initialText, int nameId, int descriptionId,
                                       const char16_t* serializationName, std::uint32_t attributes)
    : IntegerParamInfo("IPAddressParamInfo", id, 0, nameId, descriptionId, serializationName, attributes,
                       std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
      m_initialText(initialText != nullptr ? initialText : "") {}

std::unique_ptr<VParamInfo> IPAddressParamInfo::clone() const { return std::make_unique<IPAddressParamInfo>(*this); }

std::unique_ptr<CharValidator> IPAddressParamInfo::createValidator() const {
    return std::make_unique<CharInStringValidator>(InternationalString(u"0123456789."));
}

InternationalString IPAddressParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"IPAddress", [this](int m) { return IntegerParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> IPAddressParamInfo::createInitialParam() const {
    return std::make_unique<IPAddressParam>(*this, m_initialText.c_str());
}

IPAddressParam::IPAddressParam(const IntegerParamInfo& info) : IntegerParam(info, 0) {}

IPAddressParam::IPAddressParam(const IntegerParamInfo& info, const char* text) : IntegerParam(info, 0) {
    std::int32_t value = 0;
    if (text != nullptr && text[0] != '\0' && !parseAddress(text, value)) {
        VAssertDoAssertion(u"IPAddressParam::IPAddressParam", __LINE__, "inet_aton(text) != 0");
    }
    storeValue(value);
}

IPAddressParam& IPAddressParam::operator=(std::int32_t value) {
    (void)setValue(value, true);
    return *this;
}

std::int32_t IPAddressParam::ipAddressFromString(const char16_t* text) {
    const InternationalString given(text);
    if (given.empty()) {
        return 0;
    }
    std::string narrow;
    for (char16_t unit : given) {
        if (unit > 0x7F) {
            throw markThrowPoint(FormatException(given), u"IPAddressParam", __LINE__);
        }
        narrow.push_back(static_cast<char>(unit));
    }
    std::int32_t value = 0;
    if (!parseAddress(narrow, value)) {
        throw markThrowPoint(FormatException(given), u"IPAddressParam", __LINE__);
    }
    return value;
}

InternationalString IPAddressParam::stringFromIpAddress(std::int32_t address) {
    const auto bytes = toAddressBytes(address);
    in_addr in{};
    std::memcpy(&in.s_addr, bytes.data(), bytes.size());
    std::array<char, INET_ADDRSTRLEN> buffer{};
    if (inet_ntop(AF_INET, &in, buffer.data(), buffer.size()) == nullptr) {
        return {};
    }
    return InternationalString::fromAscii(buffer.data());
}

InternationalString IPAddressParam::toString() const {
    return isEmpty() ? InternationalString() : stringFromIpAddress(getValue());
}

bool IPAddressParam::fromString(const char16_t* text) {
    if (text == nullptr || text[0] == u'\0') {
        return clear();
    }
    return setValue(ipAddressFromString(text), true);
}

std::unique_ptr<VParam> IPAddressParam::clone() const { return std::make_unique<IPAddressParam>(*this); }

bool IPAddressParam::clear() { return setValue(0, true); }

bool IPAddressParam::resetToInitialValue() {
    std::int32_t value = 0;
    if (const auto* info = dynamic_cast<const IPAddressParamInfo*>(&getVParamInfo())) {
        const std::string initial = info->getInitialValue();
        if (!initial.empty() && !parseAddress(initial, value)) {
            VAssertDoAssertion(u"IPAddressParam::resetToInitialValue", __LINE__, "inet_aton(text) != 0");
        }
    }
    return setValue(value, true);
}

void IPAddressParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitIpAddressParam); }

std::uint8_t IPAddressParam::getAddressByte(std::int32_t index) const {
    if (index < 0 || index >= addressSegmentCount) {
        VAssertDoAssertion(u"IPAddressParam::getAddressByte", __LINE__, "index >= 0 && index < addressSegmentCount");
        return 0;
    }
    return toAddressBytes(getValue())[static_cast<std::size_t>(index)];
}

void IPAddressParam::setAddressByte(std::int32_t index, std::uint8_t byte) {
    if (index < 0 || index >= addressSegmentCount) {
        VAssertDoAssertion(u"IPAddressParam::setAddressByte", __LINE__, "index >= 0 && index < addressSegmentCount");
        return;
    }
    auto bytes = toAddressBytes(getValue());
    bytes[static_cast<std::size_t>(index)] = byte;
    (void)setValue(fromAddressBytes(bytes.data()), true);
}

bool IPAddressParam::getInterfaceConfiguration(bool& dhcp, InternationalString& address, InternationalString& mask,
                                               InternationalString& gateway) const {
    const std::vector<orv::net::AdapterAddress> adapters = orv::net::listAdapterAddresses();
    // One of this computer's own addresses is reached through the adapter holding it;
    // anything else through the interface of its route. The loopback is no adapter.
    std::string interfaceName;
    for (const orv::net::AdapterAddress& adapter : adapters) {
        if (!adapter.isLoopback && fromAddress(adapter.address) == getValue()) {
            interfaceName = adapter.interfaceName;
            break;
        }
    }
    const bool isLoopbackNet = (static_cast<std::uint32_t>(getValue()) & 0xFFU) == 127U;
    if (interfaceName.empty() && !isLoopbackNet) {
        interfaceName = bestInterfaceFor(getValue());
    }
    for (const orv::net::AdapterAddress& adapter : adapters) {
        if (!interfaceName.empty() && !adapter.isLoopback && adapter.interfaceName == interfaceName) {
            describe(adapter, dhcp, address, mask, gateway);
            return true;
        }
    }
    if (toString() == u"127.0.0.1") {
        address = u"127.0.0.1";
        return true;
    }
    return false;
}

bool IPAddressParam::getIPConfiguration(bool& dhcp, InternationalString& address, InternationalString& mask,
                                        InternationalString& gateway) {
    for (const orv::net::AdapterAddress& adapter : orv::net::listAdapterAddresses()) {
        if (adapter.isUp && !adapter.isLoopback && isEthernet(adapter.interfaceName)) {
            describe(adapter, dhcp, address, mask, gateway);
            return true;
        }
    }
    return false;
}

InternationalString IPAddressParam::getHostIPAddressAsString() {
    static std::mutex lock;
    static InternationalString cached;
    const std::lock_guard<std::mutex> guard(lock);
    if (cached.empty()) {
        bool dhcp = false;
        InternationalString mask;
        InternationalString gateway;
        InternationalString address;
        if (getIPConfiguration(dhcp, address, mask, gateway)) {
            cached = address;
        }
    }
    return cached;
}

const IPAddressParamInfo& IPAddressParam::getUnassociatedIPAddressParamInfo() {
    static const IPAddressParamInfo s_unassociatedIPAddressParamInfo(25, "", 0, 0, nullptr, false, false);
    return s_unassociatedIPAddressParamInfo;
}
