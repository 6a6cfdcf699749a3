#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"

#include <array>
#include <charconv>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

namespace {
// As a text stream writes a double by default: six significant digits, "%g" style,
// independent of any locale.
InternationalString streamText(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return InternationalString::fromAscii(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}
}  // namespace

DoubleParamInfo::DoubleParamInfo(const char* typeName, std::uint16_t id, double initialValue, int nameId,
                                 int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                 double minValue, double maxValue, const DoubleFormatter* formatter)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_pFormatter(formatter),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_initialValue(initialValue) {
    checkLimits();
}

DoubleParamInfo::DoubleParamInfo(const char* typeName, std::uint16_t id, double initialValue, int nameId,
                                 int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                                 double minValue, double maxValue, const DoubleFormatter* formatter)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, attributes),
      m_pFormatter(formatter),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_initialValue(initialValue) {
    checkLimits();
}

DoubleParamInfo::DoubleParamInfo(std::uint16_t id, double initialValue, int nameId, int descriptionId,
                                 const char16_t* serializationName, bool isStatus, bool isReadOnly, double minValue,
                                 double maxValue, const DoubleFormatter* formatter)
    : DoubleParamInfo("DoubleParamInfo", id, initialValue, nameId, descriptionId, serializationName, isStatus,
                      isReadOnly, minValue, maxValue, formatter) {}

DoubleParamInfo::DoubleParamInfo(std::uint16_t id, double initialValue, int nameId, int descriptionId,
                                 const char16_t* serializationName, std::uint32_t attributes, double minValue,
                                 double maxValue, const DoubleFormatter* formatter)
    : DoubleParamInfo("DoubleParamInfo", id, initialValue, nameId, descriptionId, serializationName, attributes,
                      minValue, maxValue, formatter) {}

void DoubleParamInfo::checkLimits() const {
    if (!(m_minValue <= m_maxValue)) {
        VAssertDoAssertion(u"DoubleParamInfo::DoubleParamInfo", __LINE__, "minValue <= maxValue");
    }
    if (!(m_minValue <= m_initialValue && m_initialValue <= m_maxValue)) {
        VAssertDoAssertion(u"DoubleParamInfo::DoubleParamInfo", __LINE__,
                           "minValue <= initialValue && initialValue <= maxValue");
    }
}

const DoubleFormatter& DoubleParamInfo::getFormatter() const {
    return m_pFormatter != nullptr ? *m_pFormatter : DoubleFormatter::DoubleFormatterDefault;
}

double DoubleParamInfo::clipValue(double value) const {
    const double low = value > m_minValue ? value : m_minValue;
    return low < m_maxValue ? low : m_maxValue;
}

std::unique_ptr<VParamInfo> DoubleParamInfo::clone() const { return std::make_unique<DoubleParamInfo>(*this); }

std::unique_ptr<CharValidator> DoubleParamInfo::createValidator() const {
    return getFormatter().createValidator(getMin() < 0);
}

void DoubleParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitDoubleVParamInfo);
}

InternationalString DoubleParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Double", [this](int m) { return VParamInfo::serializeToXML(m); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"Min", streamText(m_minValue)) + schemaLine(indent, u"Max", streamText(m_maxValue)) +
                   schemaLine(indent, u"InitialValue", streamText(m_initialValue));
        });
}

std::unique_ptr<VParam> DoubleParamInfo::createInitialParam() const {
    return std::make_unique<DoubleParam>(*this, m_initialValue);
}
