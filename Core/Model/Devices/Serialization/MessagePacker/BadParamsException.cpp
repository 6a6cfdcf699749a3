#include "Core/Model/Devices/Serialization/MessagePacker/BadParamsException.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"

namespace {
constexpr std::int32_t invalidParametersForPacket = 32610;
constexpr const char16_t* invalidParametersFallback = u"The following parameters were invalid for packet %d\n";
}  // namespace

BadParamsException::BadParamsException(std::vector<const AbstractParamInfo*> badParams, std::int32_t packetId)
    : m_badParams(std::move(badParams)), m_packetId(packetId) {
    const InternationalString loaded = loadStringFromResourceId(invalidParametersForPacket);
    const InternationalString format = loaded.empty() ? InternationalString(invalidParametersFallback) : loaded;
    append(formatString(format, packetId));
    for (const AbstractParamInfo* info : m_badParams) {
        if (info != nullptr) {
            append(info->getName());
        }
        append(u"\n");
    }
}

const char16_t* BadParamsException::getExceptionName() const {
    return u"BadParamsException";
}
