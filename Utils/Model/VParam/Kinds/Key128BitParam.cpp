#include "Utils/Model/VParam/Kinds/Key128BitParam.h"

#include <limits>
#include <string_view>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamVisitor.h"

Key128BitParam::Key128BitParam(const VParamInfo& info) : RawBufferParam(info) {}

Key128BitParam::Key128BitParam(const VParamInfo& info, const char16_t* text) : RawBufferParam(info) {
    const std::u16string_view units = text == nullptr ? std::u16string_view() : std::u16string_view(text);
    Bytes bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes.push_back(static_cast<unsigned char>(u & 0xFF));
        bytes.push_back(static_cast<unsigned char>(u >> 8));
    }
    setSourceData(bytes.data(), bytes.size());
}

Key128BitParam::Key128BitParam(const VParamInfo& info, const unsigned char* data, std::int32_t length)
    : RawBufferParam(info) {
    setSourceData(data, data == nullptr || length < 0 ? 0 : static_cast<std::size_t>(length));
}

void Key128BitParam::setSourceData(const unsigned char* data, std::size_t length) {
    if (length != Key128Bit::getSizeInBytes() && length != 2 * Key128Bit::getSizeInBytes()) {
        VAssertDoAssertion(u"Key128BitParam::setSourceData", __LINE__,
                           "length == Key128Bit::getSizeInBytes() || length == 2*Key128Bit::getSizeInBytes()");
    }
    if (length > 0) {
        (void)replaceBytes(Bytes(data, data + length), false);
    }
}

std::unique_ptr<VParam> Key128BitParam::clone() const { return std::make_unique<Key128BitParam>(*this); }

bool Key128BitParam::operator==(const VParam& other) const {
    if (sameKindCast<Key128BitParam>(*this, other) == nullptr) {
        VAssertDoAssertion(u"Key128BitParam::operator ==", __LINE__, "NULL != pRhs");
    }
    return RawBufferParam::operator==(other);
}

bool Key128BitParam::operator<(const VParam& other) const {
    if (sameKindCast<Key128BitParam>(*this, other) == nullptr) {
        VAssertDoAssertion(u"Key128BitParam::operator <", __LINE__, "NULL != pOtherKey");
    }
    return RawBufferParam::operator<(other);
}

int Key128BitParam::getMaxFieldLength() const { return std::numeric_limits<std::int32_t>::max(); }

void Key128BitParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitKey128BitParam); }

Key128BitParamInfo::Key128BitParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                       const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VParamInfo("Key128BitParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}

Key128BitParamInfo::Key128BitParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                       const char16_t* serializationName, std::uint32_t attributes)
    : VParamInfo("Key128BitParamInfo", id, nameId, descriptionId, serializationName, attributes) {}

std::unique_ptr<VParamInfo> Key128BitParamInfo::clone() const { return std::make_unique<Key128BitParamInfo>(*this); }

std::unique_ptr<CharValidator> Key128BitParamInfo::createValidator() const {
    return std::make_unique<UpperCaseStringValidator>(InternationalString(u"0123456789ABCDEF"));
}

InternationalString Key128BitParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Key128BitParamInfo", [this](int m) { return VParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> Key128BitParamInfo::createInitialParam() const { return std::make_unique<Key128BitParam>(*this); }
