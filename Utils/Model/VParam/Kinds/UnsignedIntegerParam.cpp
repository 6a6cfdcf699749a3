#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"

#include <limits>
#include <string>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {
constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

InternationalString decimal(std::uint64_t value) { return InternationalString::fromAscii(std::to_string(value)); }
}  // namespace

UnsignedIntegerParamInfo::UnsignedIntegerParamInfo(const char* typeName, std::uint16_t id, std::uint32_t initialValue,
                                                   int nameId, int descriptionId, const char16_t* serializationName,
                                                   bool isStatus, bool isReadOnly, std::uint32_t minValue,
                                                   std::uint32_t maxValue)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_initialValue(initialValue) {
    checkLimits();
}

UnsignedIntegerParamInfo::UnsignedIntegerParamInfo(std::uint16_t id, std::uint32_t initialValue, int nameId,
                                                   int descriptionId, const char16_t* serializationName, bool isStatus,
                                                   bool isReadOnly, std::uint32_t minValue, std::uint32_t maxValue)
    : UnsignedIntegerParamInfo("UnsignedIntegerParamInfo", id, initialValue, nameId, descriptionId, serializationName,
                               isStatus, isReadOnly, minValue, maxValue) {}

UnsignedIntegerParamInfo::UnsignedIntegerParamInfo(std::uint16_t id, std::uint32_t initialValue, int nameId,
                                                   int descriptionId, const char16_t* serializationName,
                                                   std::uint32_t attributes, std::uint32_t minValue,
                                                   std::uint32_t maxValue)
    : VParamInfo("UnsignedIntegerParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_minValue(minValue),
      m_maxValue(maxValue),
      m_initialValue(initialValue) {
    checkLimits();
}

void UnsignedIntegerParamInfo::checkLimits() const {
    if (!(m_minValue <= m_maxValue)) {
        VAssertDoAssertion(u"UnsignedIntegerParamInfo::UnsignedIntegerParamInfo", __LINE__, "minValue <= maxValue");
    }
    if (!(m_minValue <= m_initialValue && m_initialValue <= m_maxValue)) {
        VAssertDoAssertion(u"UnsignedIntegerParamInfo::UnsignedIntegerParamInfo", __LINE__,
                           "minValue <= initialValue && initialValue <= maxValue");
    }
}

std::uint32_t UnsignedIntegerParamInfo::clipValue(std::uint32_t value) const {
    const std::uint32_t low = value > getMin() ? value : getMin();
    return low < getMax() ? low : getMax();
}

std::unique_ptr<VParamInfo> UnsignedIntegerParamInfo::clone() const {
    return std::make_unique<UnsignedIntegerParamInfo>(*this);
}

std::unique_ptr<CharValidator> UnsignedIntegerParamInfo::createValidator() const {
    InternationalString digits(u"0123456789");
    if (getMax() <= 9) {
        const std::uint32_t low = getMin() <= getMax() ? getMin() : getMax();
        digits = digits.substr(low, getMax() - low + 1);
    }
    return std::make_unique<CharInStringValidator>(digits);
}

void UnsignedIntegerParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitUnsignedIntegerVParamInfo);
}

InternationalString UnsignedIntegerParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"UnsignedInteger", [this](int m) { return VParamInfo::serializeToXML(m); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"Min", decimal(m_minValue)) + schemaLine(indent, u"Max", decimal(m_maxValue)) +
                   schemaLine(indent, u"InitialValue", decimal(m_initialValue));
        });
}

std::unique_ptr<VParam> UnsignedIntegerParamInfo::createInitialParam() const {
    return std::make_unique<UnsignedIntegerParam>(*this, m_initialValue);
}

UnsignedIntegerParam::UnsignedIntegerParam(const UnsignedIntegerParamInfo& info, std::uint32_t value)
    : TEParam<unsigned int>(info, value) {
    if (value < info.getMin() || value > info.getMax()) {
        VAssertDoAssertion(u"UnsignedIntegerParam::UnsignedIntegerParam", __LINE__, "false");
        storeValue(info.clipValue(value));
    }
}

UnsignedIntegerParam& UnsignedIntegerParam::operator=(std::uint32_t value) {
    (void)setValue(value, true);
    return *this;
}

const UnsignedIntegerParamInfo& UnsignedIntegerParam::unsignedInfo() const {
    // The constructor takes only unsigned integer infos.
    return static_cast<const UnsignedIntegerParamInfo&>(getVParamInfo());
}

std::uint32_t UnsignedIntegerParam::getMin() const { return unsignedInfo().getMin(); }

std::uint32_t UnsignedIntegerParam::getMax() const { return unsignedInfo().getMax(); }

std::uint32_t UnsignedIntegerParam::unsignedIntFromString(const char16_t* text, bool) {
    const std::u16string_view view = text == nullptr ? std::u16string_view() : std::u16string_view(text);
    for (char16_t c : view) {
        if (!isDigit(c) && !isBlank(c) && c != u'-') {
            throw markThrowPoint(FormatException(InternationalString(view)), u"UnsignedIntegerParam", 133);
        }
    }
    std::size_t i = 0;
    while (i < view.size() && isBlank(view[i])) {
        ++i;
    }
    if (i < view.size() && view[i] == u'-') {
        // An unsigned value has no sign: refused rather than wrapped round.
        throw markThrowPoint(UnsignedIntegerRangeException(nullptr, 0, kLargest, InternationalString(view)),
                             u"UnsignedIntegerParam", 148);
    }
    std::uint64_t value = 0;
    for (; i < view.size() && isDigit(view[i]); ++i) {
        value = value * 10 + static_cast<std::uint64_t>(view[i] - u'0');
        if (value > kLargest) {
            throw markThrowPoint(UnsignedIntegerRangeException(nullptr, 0, kLargest, InternationalString(view)),
                                 u"UnsignedIntegerParam", 148);
        }
    }
    return static_cast<std::uint32_t>(value);
}

InternationalString UnsignedIntegerParam::stringFromUnsignedInt(std::uint32_t value) { return decimal(value); }

InternationalString UnsignedIntegerParam::toString() const {
    return isEmpty() ? InternationalString() : stringFromUnsignedInt(getValue());
}

std::unique_ptr<VParam> UnsignedIntegerParam::clone() const { return std::make_unique<UnsignedIntegerParam>(*this); }

bool UnsignedIntegerParam::fromString(const char16_t* text) {
    std::uint32_t value = 0;
    try {
        value = unsignedIntFromString(text, true);
    } catch (const UnsignedIntegerRangeException&) {
        throw markThrowPoint(UnsignedIntegerRangeException(&getVParamInfo(), getMin(), getMax(), InternationalString(text)),
                             u"UnsignedIntegerParam", 93);
    }
    if (value < getMin() || value > getMax()) {
        throw markThrowPoint(UnsignedIntegerRangeException(&getVParamInfo(), getMin(), getMax(), value),
                             u"UnsignedIntegerParam", 99);
    }
    return setValue(value, true);
}

bool UnsignedIntegerParam::resetToInitialValue() { return setValue(unsignedInfo().getInitialValue(), true); }

void UnsignedIntegerParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitUnsignedIntegerParam);
}

bool UnsignedIntegerParam::isValid(const unsigned int& value) const { return value >= getMin() && value <= getMax(); }

void UnsignedIntegerParam::validateValue(const unsigned int& value) const {
    if (!isValid(value)) {
        throw markThrowPoint(UnsignedIntegerRangeException(&getVParamInfo(), getMin(), getMax(), value),
                             u"UnsignedIntegerParam", 178);
    }
}

const UnsignedIntegerParamInfo& UnsignedIntegerParam::getUnassociatedUnsignedIntegerParamInfo() {
    static const UnsignedIntegerParamInfo s_unassociatedUnsignedIntegerParamInfo(26, 0, 0, 0, nullptr, false, false, 0,
                                                                                 kLargest);
    return s_unassociatedUnsignedIntegerParamInfo;
}
