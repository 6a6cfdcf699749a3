#include <gtest/gtest.h>

#include "Platform/Process/OSRelease.h"

using namespace orv::platform;

TEST(OSReleaseTest, ParsesAssignmentsWithShellQuoting) {
    const auto fields = parseOsRelease(
        "# comment\n"
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\r\n"
        "NAME='Single quoted'\n"
        "ID=debian\n"
        "ESCAPED=\"say \\\"hi\\\" \\\\ \\$HOME\"\n"
        "BROKEN=\"no end\n"
        "lower=skipped\n"
        "=nothing\n"
        "EMPTY=\n");
    EXPECT_EQ(fields.at("PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(fields.at("NAME"), "Single quoted");
    EXPECT_EQ(fields.at("ID"), "debian");
    EXPECT_EQ(fields.at("ESCAPED"), "say \"hi\" \\ $HOME");
    EXPECT_EQ(fields.at("EMPTY"), "");
    EXPECT_EQ(fields.count("BROKEN"), 0u);
    EXPECT_EQ(fields.count("lower"), 0u);
    EXPECT_EQ(fields.size(), 5u);
}

TEST(OSReleaseTest, KernelReleaseNumbers) {
    struct Case {
        const char* release;
        int major, minor, patch;
    } cases[] = {{"6.1.0-18-amd64", 6, 1, 0}, {"5.15.133.1-microsoft", 5, 15, 133}, {"4.9", 4, 9, 0}, {"", 0, 0, 0},
                 {"x.1", 0, 0, 0}, {"99999999999.2.3", 1000000, 2, 3}};
    for (const Case& c : cases) {
        int major = -1, minor = -1, patch = -1;
        parseKernelRelease(c.release, major, minor, patch);
        EXPECT_EQ(std::tie(major, minor, patch), std::tie(c.major, c.minor, c.patch)) << c.release;
    }
}

TEST(OSReleaseTest, DescriptionFromWhatIsKnown) {
    KernelInfo kernel{"Linux", "6.1.0-18-amd64", "x86_64", 6, 1, 0};
    EXPECT_EQ(describeOperatingSystem({{"PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"}}, kernel),
              "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 64-bit");
    EXPECT_EQ(describeOperatingSystem({{"NAME", "Alpine"}, {"VERSION", "3.19"}}, {"Linux", "6.6", "i686", 6, 6, 0}),
              "Alpine 3.19 (kernel 6.6), 32-bit");
    EXPECT_EQ(describeOperatingSystem({}, {"Linux", "6.6", "weird", 6, 6, 0}), "Linux (kernel 6.6)");
    EXPECT_EQ(describeOperatingSystem({}, {}), "");
}
