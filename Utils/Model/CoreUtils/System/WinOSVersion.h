#pragma once

#include <cstdint>

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Base/InternationalString.h"

// Which operating system the program runs on: the tests that choose between code paths and
// one descriptive text that the main program logs at start-up. On this platform the numbers
// are the kernel's (its release "6.1.0" gives 6, 1, 0) and the system counts as the modern
// family in which every feature that the version tests guard (elevation among them) exists.
class WinOSVersion : public VSingleton<WinOSVersion> {
public:
    // The platform id of the modern family, as the version tests expect it.
    static constexpr std::uint32_t kPlatformModern = 2;

    ~WinOSVersion() override;

    // Whether the machine is a 64-bit one.
    bool is64BitWindows() const { return m_is64Bit; }
    bool isAtLeastWindows2000() const { return m_platformId == kPlatformModern; }
    bool isAtLeastWindowsXP() const { return m_platformId == kPlatformModern; }
    bool isAtLeastWindowsVista() const { return m_platformId == kPlatformModern; }
    bool isWindowsCE() const { return false; }

    std::uint32_t getMajorVersion() const { return m_majorVersion; }
    std::uint32_t getMinorVersion() const { return m_minorVersion; }
    std::uint32_t getBuildNumber() const { return m_buildNumber; }
    std::uint32_t getPlatformId() const { return m_platformId; }

    // "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 64-bit": built on the first
    // call that finds something to say and kept; while it is empty every call tries again.
    InternationalString toString() const;

private:
    friend class VSingleton<WinOSVersion>;
    WinOSVersion();

    std::uint32_t m_majorVersion = 0;
    std::uint32_t m_minorVersion = 0;
    std::uint32_t m_buildNumber = 0;
    std::uint32_t m_platformId = 0;
    InternationalString m_servicePack;
    bool m_is64Bit = false;
    mutable InternationalString m_description;
};
