#include "Utils/Model/VParam/Enum/EnumParamInfo.h"

#include <limits>
#include <string>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Enum/BitFieldMapper.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/Enum/StringMapperIterator.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

namespace {
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

InternationalString decimal(std::int64_t value) { return InternationalString::fromAscii(std::to_string(value)); }

std::int32_t minOf(const StringMapper* mapper) { return mapper != nullptr ? mapper->getMin() : kLowest; }
std::int32_t maxOf(const StringMapper* mapper) { return mapper != nullptr ? mapper->getMax() : kHighest; }
}  // namespace

EnumParamInfo::EnumParamInfo(const char* typeName, std::uint16_t id, const StringMapper* mapper,
                             std::int32_t initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly, bool sortedByIndex)
    : IntegerParamInfo(typeName, id, initialValue, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                       minOf(mapper), maxOf(mapper)),
      m_pMapper(mapper),
      m_sortedByIndex(sortedByIndex),
      m_isConstrained(false) {}

EnumParamInfo::EnumParamInfo(const char* typeName, std::uint16_t id, const StringMapper* mapper, int nameId,
                             int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             bool sortedByIndex)
    : EnumParamInfo(typeName, id, mapper, mapper != nullptr ? mapper->getMin() : 0, nameId, descriptionId,
                    serializationName, isStatus, isReadOnly, sortedByIndex) {}

EnumParamInfo::EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                             int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             bool sortedByIndex)
    : EnumParamInfo("EnumParamInfo", id, &mapper, initialValue, nameId, descriptionId, serializationName, isStatus,
                    isReadOnly, sortedByIndex) {}

EnumParamInfo::EnumParamInfo(std::uint16_t id, const StringMapper& mapper, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly, bool sortedByIndex)
    : EnumParamInfo("EnumParamInfo", id, &mapper, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                    sortedByIndex) {}

EnumParamInfo::EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                             int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                             bool sortedByIndex)
    : IntegerParamInfo("EnumParamInfo", id, initialValue, nameId, descriptionId, serializationName, attributes,
                       mapper.getMin(), mapper.getMax()),
      m_pMapper(&mapper),
      m_sortedByIndex(sortedByIndex),
      m_isConstrained(false) {}

EnumParamInfo::EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                             int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             bool sortedByIndex, std::int32_t constrainedMin, std::int32_t constrainedMax)
    : IntegerParamInfo("EnumParamInfo", id, initialValue, nameId, descriptionId, serializationName, isStatus,
                       isReadOnly, constrainedMin, constrainedMax),
      m_pMapper(&mapper),
      m_sortedByIndex(sortedByIndex),
      m_isConstrained(true) {
    checkConstrainedRange(constrainedMin, constrainedMax);
}

EnumParamInfo::EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                             int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                             bool sortedByIndex, std::int32_t constrainedMin, std::int32_t constrainedMax)
    : IntegerParamInfo("EnumParamInfo", id, initialValue, nameId, descriptionId, serializationName, attributes,
                       constrainedMin, constrainedMax),
      m_pMapper(&mapper),
      m_sortedByIndex(sortedByIndex),
      m_isConstrained(true) {
    checkConstrainedRange(constrainedMin, constrainedMax);
}

EnumParamInfo::EnumParamInfo(const EnumParamInfo& other)
    : IntegerParamInfo(other),
      m_pMapper(other.m_pMapper),
      m_pOwnedMapper(other.m_pOwnedMapper ? other.m_pOwnedMapper->clone() : nullptr),
      m_sortedByIndex(other.m_sortedByIndex),
      m_isConstrained(other.m_isConstrained) {
    if (m_pOwnedMapper) {
        m_pMapper = m_pOwnedMapper.get();
    }
}

EnumParamInfo::~EnumParamInfo() = default;

void EnumParamInfo::checkConstrainedRange(std::int32_t constrainedMin, std::int32_t constrainedMax) const {
    if (!(constrainedMin >= m_pMapper->getMin() && !m_pMapper->isEmpty(constrainedMin))) {
        VAssertDoAssertion(u"EnumParamInfo::EnumParamInfo", __LINE__,
                           "constrainedMin >= m_pMapper->getMin() && !m_pMapper->isEmpty(constrainedMin)");
    }
    if (!(constrainedMax <= m_pMapper->getMax() && !m_pMapper->isEmpty(constrainedMax))) {
        VAssertDoAssertion(u"EnumParamInfo::EnumParamInfo", __LINE__,
                           "constrainedMax <= m_pMapper->getMax() && !m_pMapper->isEmpty(constrainedMax)");
    }
}

void EnumParamInfo::setOwnsMapper(std::unique_ptr<StringMapper> mapper) {
    if (!mapper) {
        return;
    }
    m_pOwnedMapper = std::move(mapper);
    m_pMapper = m_pOwnedMapper.get();
}

std::int32_t EnumParamInfo::getMin() const {
    return m_isConstrained || m_pMapper == nullptr ? IntegerParamInfo::getMin() : m_pMapper->getMin();
}

std::int32_t EnumParamInfo::getMax() const {
    return m_isConstrained || m_pMapper == nullptr ? IntegerParamInfo::getMax() : m_pMapper->getMax();
}

std::unique_ptr<VParamInfo> EnumParamInfo::clone() const { return std::unique_ptr<VParamInfo>(new EnumParamInfo(*this)); }

std::unique_ptr<CharValidator> EnumParamInfo::createValidator() const {
    return m_pMapper != nullptr ? m_pMapper->createValidator() : nullptr;
}

void EnumParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitEnumVParamInfo);
}

std::unique_ptr<VParam> EnumParamInfo::createInitialParam() const {
    return std::make_unique<EnumParam>(*this, getInitialValue());
}

InternationalString EnumParamInfo::valuesBlock(const InternationalString& indent) const {
    const InternationalString d1 = indent + u"\t";
    const InternationalString d2 = indent + u"\t\t";
    if (m_pMapper == nullptr) {
        return d1 + u"<!-- NULL MAPPER!!!! -->\n";
    }
    InternationalString text;
    if (const auto* bits = dynamic_cast<const BitFieldMapper*>(m_pMapper)) {
        text += d1 + u"<EnumValues Type=\"BitField\">\n";
        for (std::int32_t b = bits->getMinBit(); b <= bits->getMaxBit(); ++b) {
            const InternationalString name = bits->getBitString(b);
            if (!name.empty()) {
                text += d2 + u"<Bit Index=\"" + decimal(b) + u"\">" + name + u"</Bit>\n";
            }
        }
        text += schemaLine(d1, u"StartingBit", bits->getMinBit());
        text += schemaLine(d1, u"ApplicableMask", bits->getValidMask());
        text += d1 + u"</EnumValues>\n";
        return text;
    }
    text += d1 + u"<EnumValues Type=\"Strings\">\n";
    const StringMapperIterator walker(*m_pMapper, m_pMapper->getMin());
    const StringMapperIterator end = walker.end();
    for (StringMapperIterator it = walker.begin(); it != end; ++it) {
        text += d2 + u"<EnumValue Index=\"" + decimal(static_cast<std::int32_t>(it)) + u"\">" + *it + u"</EnumValue>\n";
    }
    text += d1 + u"</EnumValues>\n";
    return text;
}

InternationalString EnumParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Enum", [this](int m) { return IntegerParamInfo::serializeToXML(m); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"IsConstrained", m_isConstrained ? 1 : 0) +
                   schemaLine(indent, u"IsSortedByIndex", m_sortedByIndex ? 1 : 0) + valuesBlock(indent);
        });
}
