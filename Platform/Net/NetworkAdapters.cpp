#include "Platform/Net/NetworkAdapters.h"

#include "Platform/Posix/FileDescriptor.h"

#include <ifaddrs.h>
#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace orv::net {

namespace {

struct InterfaceListFree {
    void operator()(ifaddrs* list) const noexcept { ::freeifaddrs(list); }
};

std::optional<Ipv4Address> ipv4Of(const sockaddr* socketAddress) {
    if (socketAddress == nullptr || socketAddress->sa_family != AF_INET) {
        return std::nullopt;
    }
    Ipv4Address bytes{};
    const auto* in = reinterpret_cast<const sockaddr_in*>(socketAddress);
    std::memcpy(bytes.data(), &in->sin_addr.s_addr, bytes.size());
    return bytes;
}

struct AddressDumpRequest {
    nlmsghdr header;
    ifaddrmsg message;
};

bool requestAddressDump(int socket) {
    AddressDumpRequest request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    request.header.nlmsg_type = RTM_GETADDR;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.ifa_family = AF_INET;
    ssize_t sent = 0;
    do {
        sent = ::send(socket, &request, request.header.nlmsg_len, 0);
    } while (sent < 0 && errno == EINTR);
    return sent >= 0;
}

// One new-address message: its lifetime state, the 32-bit IFA_FLAGS attribute taking
// precedence over the message's 8-bit flags field, which cannot hold the newer flags.
// The test of NLMSG_OK, without its comparison of the signed remaining length with the
// unsigned length field (which clang reports).
bool holdsMessage(const nlmsghdr* header, int remaining) {
    return remaining >= static_cast<int>(sizeof(nlmsghdr)) && header->nlmsg_len >= sizeof(nlmsghdr) &&
           header->nlmsg_len <= static_cast<unsigned int>(remaining);
}

std::optional<AddressLifetime> readAddressMessage(const nlmsghdr* header) {
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg))) {
        return std::nullopt;
    }
    const auto* message = static_cast<const ifaddrmsg*>(NLMSG_DATA(header));
    if (message->ifa_family != AF_INET) {
        return std::nullopt;
    }
    AddressLifetime lifetime;
    lifetime.interfaceIndex = message->ifa_index;
    std::uint32_t flags = message->ifa_flags;
    int length = static_cast<int>(IFA_PAYLOAD(header));
    for (const rtattr* attribute = IFA_RTA(message); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        if (RTA_PAYLOAD(attribute) != sizeof(std::uint32_t)) {
            continue;
        }
        if (attribute->rta_type == IFA_LOCAL || attribute->rta_type == IFA_ADDRESS) {
            Ipv4Address bytes{};
            std::memcpy(bytes.data(), RTA_DATA(attribute), bytes.size());
            (attribute->rta_type == IFA_LOCAL ? lifetime.local : lifetime.address) = bytes;
        } else if (attribute->rta_type == IFA_FLAGS) {
            std::memcpy(&flags, RTA_DATA(attribute), sizeof flags);
        }
    }
    lifetime.isPermanent = (flags & IFA_F_PERMANENT) != 0;
    return lifetime;
}

}  // namespace

std::vector<AdapterAddress> listAdapterAddresses() {
    ifaddrs* head = nullptr;
    if (::getifaddrs(&head) != 0) {
        return {};
    }
    const std::unique_ptr<ifaddrs, InterfaceListFree> list(head);
    std::vector<AdapterAddress> addresses;
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        const std::optional<Ipv4Address> address = ipv4Of(entry->ifa_addr);
        if (!address || entry->ifa_name == nullptr) {
            continue;
        }
        AdapterAddress adapter;
        adapter.interfaceName = entry->ifa_name;
        adapter.interfaceIndex = ::if_nametoindex(entry->ifa_name);
        adapter.address = *address;
        adapter.netmask = ipv4Of(entry->ifa_netmask).value_or(Ipv4Address{});
        adapter.isUp = (entry->ifa_flags & IFF_UP) != 0;
        adapter.isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        addresses.push_back(std::move(adapter));
    }
    return addresses;
}

AddressDumpPart parseAddressDump(std::span<const std::uint8_t> bytes) {
    // The messages are read in place, which needs the alignment of their headers: bytes
    // received into an aligned buffer are read as they are, others from an aligned copy.
    std::vector<nlmsghdr> alignedCopy;
    const void* start = bytes.data();
    if (reinterpret_cast<std::uintptr_t>(start) % alignof(nlmsghdr) != 0) {
        alignedCopy.resize(bytes.size() / sizeof(nlmsghdr) + 1);
        std::memcpy(alignedCopy.data(), bytes.data(), bytes.size());
        start = alignedCopy.data();
    }
    AddressDumpPart part;
    int remaining = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    for (const auto* header = static_cast<const nlmsghdr*>(start); holdsMessage(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
        if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) {
            part.finished = true;
            return part;
        }
        if (header->nlmsg_type != RTM_NEWADDR) {
            continue;
        }
        if (std::optional<AddressLifetime> lifetime = readAddressMessage(header)) {
            part.lifetimes.push_back(*lifetime);
        }
    }
    return part;
}

std::vector<AddressLifetime> readAddressLifetimes() {
    const posix::FileDescriptor link(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!link.valid() || !requestAddressDump(link.get())) {
        return {};
    }
    std::vector<AddressLifetime> lifetimes;
    alignas(nlmsghdr) std::array<std::uint8_t, 16384> buffer{};
    for (;;) {
        const ssize_t received = ::recv(link.get(), buffer.data(), buffer.size(), 0);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            return lifetimes;
        }
        AddressDumpPart part = parseAddressDump(std::span(buffer).first(static_cast<std::size_t>(received)));
        lifetimes.insert(lifetimes.end(), part.lifetimes.begin(), part.lifetimes.end());
        if (part.finished) {
            return lifetimes;
        }
    }
}

}  // namespace orv::net
