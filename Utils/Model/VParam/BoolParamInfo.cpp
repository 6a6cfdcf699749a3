#include "Utils/Model/VParam/BoolParamInfo.h"

#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

namespace {

// The two shared default formatters, created on first use (thread-safe) and kept.
const BoolFormatter& defaultFormatter(BoolParamInfo::BoolMapperType mapper) {
    if (mapper == BoolParamInfo::TrueFalseMapper) {
        static const BoolFormatter trueFalse(213, 158);
        return trueFalse;
    }
    static const BoolFormatter onOff(340, 341);
    return onOff;
}

}  // namespace

BoolParamInfo::BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             const BoolFormatter* formatter)
    : VParamInfo("BoolParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_initialValue(initialValue),
      m_pFormatter(formatter) {}

BoolParamInfo::BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, std::uint32_t attributes,
                             const BoolFormatter* formatter)
    : VParamInfo("BoolParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_initialValue(initialValue),
      m_pFormatter(formatter) {}

BoolParamInfo::BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             std::unique_ptr<BoolFormatter> formatter)
    : BoolParamInfo(id, initialValue, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                    formatter.get()) {
    m_ownedFormatter = std::move(formatter);
}

BoolParamInfo::BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, std::uint32_t attributes,
                             std::unique_ptr<BoolFormatter> formatter)
    : BoolParamInfo(id, initialValue, nameId, descriptionId, serializationName, attributes, formatter.get()) {
    m_ownedFormatter = std::move(formatter);
}

BoolParamInfo::BoolParamInfo(const BoolParamInfo& other)
    : VParamInfo(other),
      m_initialValue(other.m_initialValue),
      m_pFormatter(other.m_pFormatter),
      m_mapperType(other.m_mapperType) {
    if (other.m_ownedFormatter != nullptr) {
        m_ownedFormatter = std::make_unique<BoolFormatter>(*other.m_ownedFormatter);
        m_pFormatter = m_ownedFormatter.get();
    }
}

BoolParamInfo::~BoolParamInfo() = default;

const BoolFormatter& BoolParamInfo::getFormatter() const {
    return m_pFormatter != nullptr ? *m_pFormatter : defaultFormatter(m_mapperType);
}

std::unique_ptr<VParamInfo> BoolParamInfo::clone() const { return std::make_unique<BoolParamInfo>(*this); }

void BoolParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitBoolVParamInfo);
}

InternationalString BoolParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Boolean", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"InitialValue", m_initialValue ? 1 : 0);
        });
}

std::unique_ptr<VParam> BoolParamInfo::createInitialParam() const {
    return std::make_unique<BoolParam>(*this, m_initialValue);
}
