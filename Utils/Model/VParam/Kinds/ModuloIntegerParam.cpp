#include "Utils/Model/VParam/Kinds/ModuloIntegerParam.h"

#include <cstdint>
#include <string>

#include "Utils/Model/Base/VAssert.h"

ModuloIntegerParamInfo::ModuloIntegerParamInfo(std::uint16_t id, std::int32_t initialValue, std::uint32_t modulusSize,
                                               int nameId, int descriptionId, const char16_t* serializationName,
                                               bool isStatus, bool isReadOnly, std::int32_t minValue,
                                               std::int32_t maxValue)
    : IntegerParamInfo(id, initialValue, nameId, descriptionId, serializationName, isStatus, isReadOnly, minValue,
                       maxValue),
      m_modulusSize(modulusSize) {
    if (modulusSize == 0) {
        VAssertDoAssertion(u"ModuloIntegerParamInfo::ModuloIntegerParamInfo", __LINE__, "modulusSize > 0");
    }
}

std::unique_ptr<VParamInfo> ModuloIntegerParamInfo::clone() const {
    return std::make_unique<ModuloIntegerParamInfo>(*this);
}

std::unique_ptr<VParam> ModuloIntegerParamInfo::createInitialParam() const {
    return std::make_unique<ModuloIntegerParam>(*this, getInitialValue());
}

ModuloIntegerParam::ModuloIntegerParam(const ModuloIntegerParamInfo& info, std::int32_t value)
    : IntegerParam(info, value) {}

InternationalString ModuloIntegerParam::toString() const {
    std::uint32_t modulus = 1;
    const auto* info = dynamic_cast<const ModuloIntegerParamInfo*>(&getVParamInfo());
    if (info == nullptr || info->getModulusSize() == 0) {
        VAssertDoAssertion(u"ModuloIntegerParam::toString", __LINE__, "false");
    } else {
        modulus = info->getModulusSize();
    }
    const std::uint32_t shown = static_cast<std::uint32_t>(getValue()) % modulus;
    // shown < modulus <= 2^32 - 1; a modulus above 2^31 can leave it above INT32_MAX,
    // which the integer text would show negative: write it in decimal directly then.
    if (shown > static_cast<std::uint32_t>(INT32_MAX)) {
        return InternationalString::fromAscii(std::to_string(shown).c_str());
    }
    return stringFromInt(static_cast<std::int32_t>(shown));
}

std::unique_ptr<VParam> ModuloIntegerParam::clone() const { return std::make_unique<ModuloIntegerParam>(*this); }
