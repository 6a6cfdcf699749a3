#include "Platform/Process/HostInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <fstream>
#include <string>

TEST(HostInfo, HostNameIsTheKernelsHostName) {
    std::ifstream kernelFile("/proc/sys/kernel/hostname");
    std::string kernelName;
    ASSERT_TRUE(std::getline(kernelFile, kernelName));
    utsname names{};
    ASSERT_EQ(0, ::uname(&names));
    const std::string name = orv::platform::hostName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, kernelName);
    EXPECT_EQ(name, names.nodename);
}
