#include "Platform/Net/NetworkAdapters.h"

#include "Platform/Posix/FileDescriptor.h"

#include <gtest/gtest.h>

#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

using orv::net::AdapterAddress;
using orv::net::AddressLifetime;
using orv::net::Ipv4Address;
using orv::posix::FileDescriptor;

constexpr Ipv4Address kLoopback{127, 0, 0, 1};
// The lifetime of an address held for good (the kernel's INFINITY_LIFE_TIME).
constexpr std::uint32_t kForever = 0xFFFFFFFFU;

// For readable failures.
std::string dotted(const Ipv4Address& address) {
    return std::to_string(address[0]) + '.' + std::to_string(address[1]) + '.' + std::to_string(address[2]) +
           '.' + std::to_string(address[3]);
}

// Runs the body on a thread of its own inside a new network namespace, which holds nothing
// but a loopback that is down and has no address. The sockets that thread opens, and so
// every question the platform code asks the kernel, reach that namespace alone: the test
// may change it at will without touching the machine's network. False when the namespace
// cannot be made (no right to).
bool runInPrivateNetwork(const std::function<void()>& body) {
    bool entered = false;
    std::thread([&] {
        entered = ::unshare(CLONE_NEWNET) == 0;
        if (entered) {
            body();
        }
    }).join();
    return entered;
}

void bringUp(const char* interfaceName) {
    const FileDescriptor control(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ASSERT_TRUE(control.valid());
    ifreq request{};
    std::strncpy(request.ifr_name, interfaceName, IFNAMSIZ - 1);
    ASSERT_EQ(0, ::ioctl(control.get(), SIOCGIFFLAGS, &request));
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    ASSERT_EQ(0, ::ioctl(control.get(), SIOCSIFFLAGS, &request)) << std::strerror(errno);
}

struct NewAddress {
    Ipv4Address local;
    Ipv4Address peer;  // the same as local but on a point-to-point link
    unsigned char prefixLength;
    std::uint32_t lifetimeSeconds;  // kForever: permanent
};

// Gives the loopback an address the way a DHCP client or an administrator would, through
// the kernel's routing socket; the kernel's answer (0 or an errno value).
int addLoopbackAddress(const NewAddress& wanted) {
    struct Request {
        nlmsghdr header;
        ifaddrmsg message;
        std::array<char, 128> attributes;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    request.header.nlmsg_type = RTM_NEWADDR;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | NLM_F_CREATE | NLM_F_EXCL;
    request.message.ifa_family = AF_INET;
    request.message.ifa_prefixlen = wanted.prefixLength;
    request.message.ifa_index = ::if_nametoindex("lo");
    const auto attach = [&request](unsigned short type, const void* data, std::size_t size) {
        auto* attribute = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(&request) +
                                                    NLMSG_ALIGN(request.header.nlmsg_len));
        attribute->rta_type = type;
        attribute->rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
        std::memcpy(RTA_DATA(attribute), data, size);
        request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_ALIGN(attribute->rta_len);
    };
    attach(IFA_LOCAL, wanted.local.data(), wanted.local.size());
    attach(IFA_ADDRESS, wanted.peer.data(), wanted.peer.size());
    const ifa_cacheinfo lifetime{wanted.lifetimeSeconds, wanted.lifetimeSeconds, 0, 0};
    attach(IFA_CACHEINFO, &lifetime, sizeof lifetime);

    const FileDescriptor link(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!link.valid() || ::send(link.get(), &request, request.header.nlmsg_len, 0) < 0) {
        return errno;
    }
    alignas(nlmsghdr) std::array<char, 4096> answer{};
    const ssize_t received = ::recv(link.get(), answer.data(), answer.size(), 0);
    const auto* header = reinterpret_cast<const nlmsghdr*>(answer.data());
    if (received < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(nlmsgerr))) ||
        header->nlmsg_type != NLMSG_ERROR) {
        return EPROTO;
    }
    return -static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error;
}

const AdapterAddress* findAdapter(const std::vector<AdapterAddress>& adapters, const Ipv4Address& address) {
    const auto found = std::find_if(adapters.begin(), adapters.end(), [&](const AdapterAddress& adapter) {
        return adapter.address == address;
    });
    return found != adapters.end() ? &*found : nullptr;
}

const AddressLifetime* findLifetime(const std::vector<AddressLifetime>& lifetimes, const Ipv4Address& local) {
    const auto found = std::find_if(lifetimes.begin(), lifetimes.end(),
                                    [&](const AddressLifetime& held) { return held.local == local; });
    return found != lifetimes.end() ? &*found : nullptr;
}

}  // namespace

TEST(NetworkAdapters, TheMachinesLoopbackHoldsItsPermanentAddress) {
    const std::vector<AdapterAddress> adapters = orv::net::listAdapterAddresses();
    const AdapterAddress* loopback = findAdapter(adapters, kLoopback);
    ASSERT_NE(loopback, nullptr);
    EXPECT_EQ(loopback->interfaceName, "lo");
    EXPECT_EQ(loopback->interfaceIndex, ::if_nametoindex("lo"));
    EXPECT_EQ(loopback->netmask, (Ipv4Address{255, 0, 0, 0}));
    EXPECT_TRUE(loopback->isUp);
    EXPECT_TRUE(loopback->isLoopback);
    for (const AdapterAddress& adapter : adapters) {
        EXPECT_EQ(adapter.isLoopback, adapter.interfaceName == "lo") << adapter.interfaceName;
        EXPECT_EQ(adapter.interfaceIndex, ::if_nametoindex(adapter.interfaceName.c_str()))
            << adapter.interfaceName;
    }

    const std::vector<AddressLifetime> lifetimes = orv::net::readAddressLifetimes();
    const AddressLifetime* held = findLifetime(lifetimes, kLoopback);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->interfaceIndex, loopback->interfaceIndex);
    EXPECT_EQ(held->address, kLoopback);
    EXPECT_TRUE(held->isPermanent);
    // Both sources know the same addresses.
    EXPECT_EQ(lifetimes.size(), adapters.size());
    for (const AdapterAddress& adapter : adapters) {
        EXPECT_NE(findLifetime(lifetimes, adapter.address), nullptr) << dotted(adapter.address);
    }
}

TEST(NetworkAdapters, AnAdapterThatIsDownListsItsAddressesAsDown) {
    const bool ran = runInPrivateNetwork([] {
        EXPECT_TRUE(orv::net::listAdapterAddresses().empty()) << "a new namespace holds no address";
        EXPECT_TRUE(orv::net::readAddressLifetimes().empty());

        const Ipv4Address documentation{192, 0, 2, 7};
        ASSERT_EQ(0, addLoopbackAddress({documentation, documentation, 24, kForever}));
        const std::vector<AdapterAddress> down = orv::net::listAdapterAddresses();
        ASSERT_EQ(down.size(), 1U);
        EXPECT_EQ(down[0].interfaceName, "lo");
        EXPECT_EQ(down[0].interfaceIndex, ::if_nametoindex("lo"));
        EXPECT_EQ(down[0].address, documentation);
        EXPECT_EQ(down[0].netmask, (Ipv4Address{255, 255, 255, 0}));
        EXPECT_FALSE(down[0].isUp);
        EXPECT_TRUE(down[0].isLoopback);

        bringUp("lo");
        const std::vector<AdapterAddress> up = orv::net::listAdapterAddresses();
        EXPECT_EQ(up.size(), 2U) << "switching the loopback on gives it 127.0.0.1 as well";
        for (const Ipv4Address& address : {documentation, kLoopback}) {
            const AdapterAddress* adapter = findAdapter(up, address);
            ASSERT_NE(adapter, nullptr) << dotted(address);
            EXPECT_TRUE(adapter->isUp) << dotted(address);
        }
    });
    if (!ran) {
        GTEST_SKIP() << "no right to make a network namespace";
    }
}

TEST(NetworkAdapters, LeasedAddressesAreToldFromPermanentOnes) {
    const bool ran = runInPrivateNetwork([] {
        bringUp("lo");
        const Ipv4Address leased{10, 1, 1, 1};
        const Ipv4Address farEnd{10, 1, 1, 2};
        const Ipv4Address fixed{198, 51, 100, 9};
        ASSERT_EQ(0, addLoopbackAddress({leased, farEnd, 32, 3600}));
        ASSERT_EQ(0, addLoopbackAddress({fixed, fixed, 24, kForever}));

        const std::vector<AddressLifetime> lifetimes = orv::net::readAddressLifetimes();
        EXPECT_EQ(lifetimes.size(), 3U);
        const std::uint32_t loopbackIndex = ::if_nametoindex("lo");
        const struct {
            Ipv4Address local;
            Ipv4Address address;
            bool isPermanent;
        } expected[] = {{kLoopback, kLoopback, true}, {leased, farEnd, false}, {fixed, fixed, true}};
        for (const auto& wanted : expected) {
            const AddressLifetime* held = findLifetime(lifetimes, wanted.local);
            ASSERT_NE(held, nullptr) << dotted(wanted.local);
            EXPECT_EQ(held->interfaceIndex, loopbackIndex) << dotted(wanted.local);
            EXPECT_EQ(held->address, wanted.address) << dotted(wanted.local);
            EXPECT_EQ(held->isPermanent, wanted.isPermanent) << dotted(wanted.local);
        }

        // The adapter list names a point-to-point address by this computer's end.
        const std::vector<AdapterAddress> adapters = orv::net::listAdapterAddresses();
        const AdapterAddress* pointToPoint = findAdapter(adapters, leased);
        ASSERT_NE(pointToPoint, nullptr);
        EXPECT_EQ(pointToPoint->netmask, (Ipv4Address{255, 255, 255, 255}));
        EXPECT_EQ(findAdapter(adapters, farEnd), nullptr);
    });
    if (!ran) {
        GTEST_SKIP() << "no right to make a network namespace";
    }
}
