#pragma once

#include <map>
#include <string>
#include <string_view>

// What the operating system says about itself: the distribution's /etc/os-release and the
// kernel's uname.
namespace orv::platform {

struct KernelInfo {
    std::string sysname;   // "Linux"
    std::string release;   // "6.1.0-18-amd64"
    std::string machine;   // "x86_64"
    int major = 0;         // the first three numbers of the release
    int minor = 0;
    int patch = 0;
};

// The fields of an os-release text (KEY=value lines; values may be quoted, with the shell's
// backslash escapes inside double quotes). Comments, blank and malformed lines are skipped.
std::map<std::string, std::string> parseOsRelease(std::string_view text);

// /etc/os-release, else /usr/lib/os-release, parsed; empty when neither can be read.
std::map<std::string, std::string> readOsRelease();

// The running kernel; false when uname fails.
bool readKernelInfo(KernelInfo& info);

// The major, minor and patch numbers at the start of a kernel release text.
void parseKernelRelease(std::string_view release, int& major, int& minor, int& patch);

// Whether the machine name is that of a 64-bit or of a 32-bit processor family.
bool is64BitMachine(std::string_view machine);
bool is32BitMachine(std::string_view machine);

// One line naming the system, e.g. "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 64-bit":
// PRETTY_NAME (else NAME and VERSION, else the kernel's name), the kernel release, and the
// word size of the machine when it is known. Empty when nothing at all is known.
std::string describeOperatingSystem(const std::map<std::string, std::string>& osRelease, const KernelInfo& kernel);

}  // namespace orv::platform
