#include "Core/Model/Devices/Serialization/TextSerializers.h"

#include "Core/Model/Devices/Serialization/FieldBytes.h"
#include "Core/Model/Devices/Serialization/ParamKindCasts.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char16_t kLastNarrowCharacter = u'\u00FF';

// Field lengths travel as 16-bit counts; a longer field is a broken schema.
std::uint16_t checkedLength(unsigned length, const char16_t* function) {
    if (length > std::numeric_limits<std::uint16_t>::max()) {
        VAssertDoAssertion(function, __LINE__, "length <= 65535");
        return std::numeric_limits<std::uint16_t>::max();
    }
    return static_cast<std::uint16_t>(length);
}

InternationalString sizedName(const char16_t* prefix, unsigned length) {
    return InternationalString(prefix) + InternationalString::fromUtf8(std::to_string(length));
}

void logRefusedText(const char16_t* function, const AbstractParam& param, const char16_t* fieldName) {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Devices");
    if (logger->isErrorEnabled()) {
        const VParam* value = singleValueOf(param);
        const char16_t* name = value != nullptr ? value->getVParamInfo().getName() : u"";
        logger->logVARGS(VLogger::Error, function, __LINE__, u"text of param '%s' does not fit field %s\n", name,
                         fieldName);
    }
}

// Gives the text to the parameter's parser; false when it is no single value or refuses it.
bool storeText(const InternationalString& text, AbstractParam& param) {
    VParam* value = singleValueOf(param);
    if (value == nullptr) {
        return false;
    }
    try {
        value->fromString(text.c_str());
    } catch (const BaseException&) {
        return false;
    }
    return true;
}

}  // namespace

CharArraySerializer::CharArraySerializer(unsigned length)
    : m_length(checkedLength(length, u"CharArraySerializer::CharArraySerializer")),
      m_name(sizedName(u"CHAR", length)) {}

bool CharArraySerializer::fits(const InternationalString& text) const {
    return text.size() < m_length && std::all_of(text.begin(), text.end(), [](char16_t c) {
               return c != u'\0' && c <= kLastNarrowCharacter;
           });
}

bool CharArraySerializer::serializeParam(SendStream& stream, const AbstractParam& param, bool /*flag*/) const {
    const InternationalString text = param.toString();
    if (!fits(text)) {
        logRefusedText(u"CharArraySerializer::serializeParam", param, getName());
        return false;
    }
    std::vector<std::uint8_t> bytes(m_length, 0);
    std::transform(text.begin(), text.end(), bytes.begin(), [](char16_t c) { return static_cast<std::uint8_t>(c); });
    stream.appendPrimitive(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return true;
}

bool CharArraySerializer::deserializeParam(RecvStream& stream, AbstractParam& param) const {
    const std::optional<StreamBytes> bytes = takeFieldBytes(stream, m_length);
    if (!bytes) {
        return false;
    }
    const auto end = std::find(bytes->begin(), bytes->end(), std::uint8_t{0});
    return storeText(InternationalString(bytes->begin(), end), param);
}

WideCharArraySerializer::WideCharArraySerializer(unsigned length)
    : m_length(checkedLength(length, u"WideCharArraySerializer::WideCharArraySerializer")),
      m_name(sizedName(u"WCHAR", length)) {
    setVParamInfo(StringParam::getUnassociatedStringParamInfo());
}

bool WideCharArraySerializer::fits(const InternationalString& text) const {
    return text.size() <= m_length && text.find(u'\0') == InternationalString::npos;
}

bool WideCharArraySerializer::serializeParam(SendStream& stream, const AbstractParam& param, bool /*flag*/) const {
    const InternationalString text = param.toString();
    if (!fits(text)) {
        logRefusedText(u"WideCharArraySerializer::serializeParam", param, getName());
        return false;
    }
    stream.writeWStringData(text, m_length);
    return true;
}

bool WideCharArraySerializer::deserializeParam(RecvStream& stream, AbstractParam& param) const {
    InternationalString text;
    try {
        stream.readWStringData(text, m_length);
    } catch (const RecvStreamException&) {
        return false;
    }
    return storeText(text, param);
}
