#include "Utils/Model/VParam/IntegerParamInfo.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

#include <algorithm>

namespace {
constexpr const char* kTypeName = "IntegerParamInfo";
}

IntegerParamInfo::IntegerParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                                   const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                   std::int32_t minValue, std::int32_t maxValue, const IntegerFormatter* formatter)
    : IntegerParamInfo(kTypeName, id, initialValue, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                       minValue, maxValue, formatter) {}

IntegerParamInfo::IntegerParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                                   const char16_t* serializationName, std::uint32_t attributes, std::int32_t minValue,
                                   std::int32_t maxValue, const IntegerFormatter* formatter)
    : IntegerParamInfo(kTypeName, id, initialValue, nameId, descriptionId, serializationName, attributes, minValue,
                       maxValue, formatter) {}

IntegerParamInfo::IntegerParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue, int nameId,
                                   int descriptionId, const char16_t* serializationName, bool isStatus,
                                   bool isReadOnly, std::int32_t minValue, std::int32_t maxValue,
                                   const IntegerFormatter* formatter)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_pFormatter(formatter),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_initialValue(initialValue) {
    checkInvariants();
}

IntegerParamInfo::IntegerParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue, int nameId,
                                   int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                                   std::int32_t minValue, std::int32_t maxValue, const IntegerFormatter* formatter)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, attributes),
      m_pFormatter(formatter),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_initialValue(initialValue) {
    checkInvariants();
}

IntegerParamInfo::~IntegerParamInfo() = default;

void IntegerParamInfo::checkInvariants() const {
    if (!(m_minValue <= m_maxValue)) {
        VAssertDoAssertion(u"IntegerParamInfo::IntegerParamInfo", __LINE__, "minValue <= maxValue");
    }
    if (!(m_minValue <= m_initialValue && m_initialValue <= m_maxValue)) {
        VAssertDoAssertion(u"IntegerParamInfo::IntegerParamInfo", __LINE__,
                           "minValue <= initialValue && initialValue <= maxValue");
    }
}

const IntegerFormatter& IntegerParamInfo::getFormatter() const {
    return m_pFormatter != nullptr ? *m_pFormatter : IntegerFormatter::DefaultFormatter;
}

std::int32_t IntegerParamInfo::clipValue(std::int32_t value) const {
    return std::min(std::max(value, getMin()), getMax());
}

std::unique_ptr<VParamInfo> IntegerParamInfo::clone() const { return std::make_unique<IntegerParamInfo>(*this); }

std::unique_ptr<CharValidator> IntegerParamInfo::createValidator() const {
    static constexpr char16_t kDigits[] = u"0123456789";
    InternationalString valid(kDigits);
    const std::int32_t minimum = getMin();
    const std::int32_t maximum = getMax();
    if (minimum >= 0 && maximum <= 9 && minimum <= maximum) {
        valid = valid.substr(static_cast<std::size_t>(minimum), static_cast<std::size_t>(maximum - minimum + 1));
    }
    if (minimum < 0) {
        valid += u'-';
    }
    return std::make_unique<CharInStringValidator>(valid);
}

void IntegerParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitIntegerVParamInfo);
}

InternationalString IntegerParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Integer", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"Min", m_minValue) + schemaLine(indent, u"Max", m_maxValue) +
                   schemaLine(indent, u"InitialValue", m_initialValue);
        });
}

std::unique_ptr<VParam> IntegerParamInfo::createInitialParam() const {
    return std::make_unique<IntegerParam>(*this, getInitialValue());
}
