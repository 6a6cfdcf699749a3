#include "Utils/Model/CoreUtils/System/WinOSVersion.h"

#include "Platform/Process/OSRelease.h"
#include "Utils/Model/Base/VAssert.h"

WinOSVersion::WinOSVersion() {
    orv::platform::KernelInfo kernel;
    if (!orv::platform::readKernelInfo(kernel)) {
        VAssertDoAssertion(u"WinOSVersion::WinOSVersion", __LINE__, "false");
        return;
    }
    m_majorVersion = static_cast<std::uint32_t>(kernel.major);
    m_minorVersion = static_cast<std::uint32_t>(kernel.minor);
    m_buildNumber = static_cast<std::uint32_t>(kernel.patch);
    m_platformId = kPlatformModern;
    m_is64Bit = orv::platform::is64BitMachine(kernel.machine);
}

WinOSVersion::~WinOSVersion() = default;

InternationalString WinOSVersion::toString() const {
    if (m_description.empty()) {
        orv::platform::KernelInfo kernel;
        if (!orv::platform::readKernelInfo(kernel)) {
            kernel = {};
        }
        m_description = InternationalString::fromUtf8(
            orv::platform::describeOperatingSystem(orv::platform::readOsRelease(), kernel));
    }
    return m_description;
}
