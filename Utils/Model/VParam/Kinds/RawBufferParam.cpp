#include "Utils/Model/VParam/Kinds/RawBufferParam.h"

#include <algorithm>
#include <limits>

#include "Utils/Model/Checksums/AESString.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

namespace {
RawBufferParam::Bytes bytesFrom(const unsigned char* data, std::int32_t length) {
    if (data == nullptr || length <= 0) {
        return {};
    }
    return RawBufferParam::Bytes(data, data + length);
}
}  // namespace

RawBufferParam::RawBufferParam(const VParamInfo& info) : VParam(info) {}

RawBufferParam::RawBufferParam(const VParamInfo& info, Bytes bytes) : VParam(info), m_bytes(std::move(bytes)) {}

RawBufferParam::RawBufferParam(const VParamInfo& info, const unsigned char* data, std::int32_t length)
    : VParam(info), m_bytes(bytesFrom(data, length)) {}

RawBufferParam::RawBufferParam(const RawBufferParam& other) : VParam(other), m_bytes(other.m_bytes) {}

RawBufferParam& RawBufferParam::operator=(const RawBufferParam& other) {
    if (this != &other) {
        (void)assign(other, true);
    }
    return *this;
}

bool RawBufferParam::replaceBytes(Bytes bytes, bool notify) {
    if (bytes == m_bytes) {
        return false;
    }
    m_bytes = std::move(bytes);
    if (notify) {
        notifyListenersOfChange();
    }
    return true;
}

void RawBufferParam::setBytes(const Bytes& bytes) { (void)replaceBytes(bytes, true); }

void RawBufferParam::setBytes(const unsigned char* data, std::int32_t length) {
    (void)replaceBytes(bytesFrom(data, length), true);
}

InternationalString RawBufferParam::toString() const { return AESString::toBase16Enc(m_bytes); }

std::unique_ptr<VParam> RawBufferParam::clone() const { return std::make_unique<RawBufferParam>(*this); }

const char16_t* RawBufferParam::reportName(const char16_t* operation) const { return operation; }

bool RawBufferParam::operator==(const VParam& other) const {
    const auto* pRhs = sameKindCast<RawBufferParam>(*this, other);
    if (pRhs == nullptr) {
        VAssertDoAssertion(reportName(u"RawBufferParam::operator =="), __LINE__, "NULL != pRhs");
        return false;
    }
    return m_bytes == pRhs->m_bytes;
}

bool RawBufferParam::operator<(const VParam& other) const {
    const auto* pOtherKey = sameKindCast<RawBufferParam>(*this, other);
    if (pOtherKey == nullptr) {
        VAssertDoAssertion(reportName(u"RawBufferParam::operator <"), __LINE__, "NULL != pOtherKey");
        return false;
    }
    // Unsigned bytes, first difference decides, a prefix orders first.
    return std::lexicographical_compare(m_bytes.begin(), m_bytes.end(), pOtherKey->m_bytes.begin(),
                                        pOtherKey->m_bytes.end());
}

bool RawBufferParam::assign(const VParam& source, bool notify) {
    const auto* pOtherKey = sameKindCast<RawBufferParam>(*this, source);
    if (pOtherKey == nullptr) {
        VAssertDoAssertion(u"RawBufferParam::assign", __LINE__, "NULL != pOtherKey");
        return false;
    }
    return replaceBytes(pOtherKey->m_bytes, notify);
}

bool RawBufferParam::fromString(const char16_t* text) {
    Bytes decoded;
    AESString::fromBase16Enc(text, decoded);
    return replaceBytes(std::move(decoded), true);
}

int RawBufferParam::getMaxFieldLength() const { return std::numeric_limits<std::int32_t>::max(); }

bool RawBufferParam::clear() { return replaceBytes({}, true); }

RawBufferParamInfo::RawBufferParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                       const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VParamInfo("RawBufferParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}

RawBufferParamInfo::RawBufferParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                       const char16_t* serializationName, std::uint32_t attributes)
    : VParamInfo("RawBufferParamInfo", id, nameId, descriptionId, serializationName, attributes) {}

std::unique_ptr<VParamInfo> RawBufferParamInfo::clone() const { return std::make_unique<RawBufferParamInfo>(*this); }

std::unique_ptr<CharValidator> RawBufferParamInfo::createValidator() const {
    return std::make_unique<UpperCaseStringValidator>(InternationalString(u"0123456789ABCDEF"));
}

void RawBufferParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitRawBufferParamInfo);
}

InternationalString RawBufferParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"RawBufferParamInfo", [this](int m) { return VParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> RawBufferParamInfo::createInitialParam() const { return std::make_unique<RawBufferParam>(*this); }
