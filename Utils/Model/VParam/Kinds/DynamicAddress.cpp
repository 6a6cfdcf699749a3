#include "Utils/Model/VParam/Kinds/DynamicAddress.h"

#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

class NetlinkSocket {
public:
    NetlinkSocket() : m_fd(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)) {}
    ~NetlinkSocket() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    NetlinkSocket(const NetlinkSocket&) = delete;
    NetlinkSocket& operator=(const NetlinkSocket&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

struct AddressRequest {
    nlmsghdr header;
    ifaddrmsg message;
};

// The flags of one address message, the 32-bit IFA_FLAGS attribute taking precedence
// over the 8-bit field; whether its local address is `address`.
bool matches(const nlmsghdr* header, std::uint32_t interfaceIndex, std::uint32_t address, std::uint32_t& flags) {
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg))) {
        return false;
    }
    const auto* message = static_cast<const ifaddrmsg*>(NLMSG_DATA(header));
    if (message->ifa_family != AF_INET || message->ifa_index != interfaceIndex) {
        return false;
    }
    flags = message->ifa_flags;
    bool found = false;
    int length = static_cast<int>(IFA_PAYLOAD(header));
    for (const rtattr* attribute = IFA_RTA(message); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        const std::size_t payload = RTA_PAYLOAD(attribute);
        if ((attribute->rta_type == IFA_LOCAL || attribute->rta_type == IFA_ADDRESS) &&
            payload == sizeof(std::uint32_t)) {
            std::uint32_t value = 0;
            std::memcpy(&value, RTA_DATA(attribute), sizeof value);
            found = found || value == address;
        } else if (attribute->rta_type == IFA_FLAGS && payload == sizeof(std::uint32_t)) {
            std::memcpy(&flags, RTA_DATA(attribute), sizeof flags);
        }
    }
    return found;
}

}  // namespace

bool isDynamicIPv4Address(std::uint32_t interfaceIndex, std::uint32_t address) {
    const NetlinkSocket link;
    if (link.get() < 0) {
        return false;
    }
    AddressRequest request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    request.header.nlmsg_type = RTM_GETADDR;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.ifa_family = AF_INET;
    if (send(link.get(), &request, request.header.nlmsg_len, 0) < 0) {
        return false;
    }
    alignas(nlmsghdr) std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t received = recv(link.get(), buffer.data(), buffer.size(), 0);
        if (received <= 0) {
            return false;
        }
        int remaining = static_cast<int>(received);
        for (const auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(header, remaining);
             header = NLMSG_NEXT(header, remaining)) {
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) {
                return false;
            }
            std::uint32_t flags = 0;
            if (header->nlmsg_type == RTM_NEWADDR && matches(header, interfaceIndex, address, flags)) {
                return (flags & IFA_F_PERMANENT) == 0;
            }
        }
    }
}
