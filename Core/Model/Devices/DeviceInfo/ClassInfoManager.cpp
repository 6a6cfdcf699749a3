#include "Core/Model/Devices/DeviceInfo/ClassInfoManager.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <optional>

ClassInfoManager::ClassInfoManager(std::uint32_t nameStringId) {
    const std::optional<InternationalString> name = findStringResource(static_cast<std::int32_t>(nameStringId));
    if (!name) {
        VAssertDoAssertion(u"ClassInfoManager::ClassInfoManager", __LINE__, "succedded == TRUE");
        return;
    }
    m_name = *name;
}

ClassInfoManager::ClassInfoManager(const char16_t* name) : m_name(name != nullptr ? name : u"") {}

ClassInfoManager::~ClassInfoManager() = default;
