#include "Utils/Model/VParam/Objects/ObjectClassValueVisitors.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/Base/TimeType.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

InternationalString decimal(std::int64_t value) { return InternationalString::fromAscii(std::to_string(value)); }

}  // namespace

// ---- writing ------------------------------------------------------------------------------

void ObjectClassSerializerVisitor::requireValue(const VParam& param, const char16_t* function, int line) const {
    if (param.isEmpty()) {
        VAssertDoAssertion(function, line, "!isEmpty()");
    }
}

void ObjectClassSerializerVisitor::visitBoolParam(BoolParam& param) {
    requireValue(param, u"ObjectClassSerializerVisitor::visitBoolParam", __LINE__);
    m_result = param.getValue() ? BoolParamInfo::getSerializationTrueString() : BoolParamInfo::getSerializationFalseString();
}

void ObjectClassSerializerVisitor::visitTimeParam(TimeParam& param) { m_result = decimal(param.getTime().getSeconds()); }

void ObjectClassSerializerVisitor::visitDateOnlyParam(DateOnlyParam& param) {
    m_result = decimal(param.getDate().getDateInSeconds());
}

void ObjectClassSerializerVisitor::visitDoubleParam(DoubleParam& param) {
    requireValue(param, u"ObjectClassSerializerVisitor::visitDoubleParam", __LINE__);
    m_result = doubleToText(param.getValue());
}

void ObjectClassSerializerVisitor::visitDurationParam(BaseDurationParam& param) {
    requireValue(param, u"ObjectClassSerializerVisitor::visitDurationParam", __LINE__);
    m_result = decimal(param.getValue());
}

void ObjectClassSerializerVisitor::visitEnumParam(EnumParam& param) {
    requireValue(param, u"ObjectClassSerializerVisitor::visitEnumParam", __LINE__);
    m_result = decimal(param.getValue());
}

void ObjectClassSerializerVisitor::visitVParam(VParam& param) { m_result = param.toString(); }

InternationalString ObjectClassSerializerVisitor::doubleToText(double value) {
    // Without a precision to_chars writes the fewest digits that read back as exactly this
    // double, so a value survives any number of saves.
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return InternationalString::fromAscii(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

// ---- reading ------------------------------------------------------------------------------

void ObjectClassDeserialisationVisitor::visitBoolParam(BoolParam& param) {
    const std::u16string_view text(m_pText);
    if (TextScan::equalsIgnoringAsciiCase(text, BoolParamInfo::getSerializationTrueString())) {
        param.setValue(true, true);
    } else if (TextScan::equalsIgnoringAsciiCase(text, BoolParamInfo::getSerializationFalseString())) {
        param.setValue(false, true);
    } else {
        VAssertDoAssertion(u"ObjectClassDeserialisationVisitor::visitBoolParam", __LINE__, "false");
    }
}

void ObjectClassDeserialisationVisitor::visitTimeParam(TimeParam& param) {
    param.setTime(TimeType(textToInt64(m_pText), 0));
}

void ObjectClassDeserialisationVisitor::visitDateOnlyParam(DateOnlyParam& param) {
    DateOnlyType date;
    date.setDate(textToInt64(m_pText));
    param.setValue(date, true);
}

void ObjectClassDeserialisationVisitor::visitDoubleParam(DoubleParam& param) {
    param.setValue(textToDouble(m_pText), true);
}

void ObjectClassDeserialisationVisitor::visitDurationParam(BaseDurationParam& param) {
    param.setValue(IntegerParam::intFromString(m_pText), true);
}

void ObjectClassDeserialisationVisitor::visitEnumParam(EnumParam& param) {
    param.setValue(IntegerParam::intFromString(m_pText), true);
}

void ObjectClassDeserialisationVisitor::visitVParam(VParam& param) { param.fromString(m_pText); }

double ObjectClassDeserialisationVisitor::textToDouble(const char16_t* text) {
    const std::u16string_view whole(text != nullptr ? text : u"");
    const std::size_t start = TextScan::skipSpaces(whole, 0);
    if (start == whole.size()) {
        return 0.0;
    }
    // The number in ASCII: sign, digits, point, exponent. Whatever follows is ignored, as a
    // stream reader leaves it.
    std::string ascii;
    std::size_t pos = start;
    if (whole[pos] == u'+' || whole[pos] == u'-') {
        ascii.push_back(static_cast<char>(whole[pos]));
        ++pos;
    }
    for (; pos < whole.size(); ++pos) {
        const char16_t unit = whole[pos];
        const bool numberChar = TextScan::isDecimalDigit(unit) || unit == u'.' || unit == u'e' || unit == u'E' ||
                                ((unit == u'+' || unit == u'-') && (ascii.back() == 'e' || ascii.back() == 'E'));
        if (!numberChar) {
            break;
        }
        ascii.push_back(static_cast<char>(unit));
    }
    const char* first = ascii.data();
    if (!ascii.empty() && ascii.front() == '+') {
        ++first;
    }
    double value = 0.0;
    const char* last = ascii.data() + ascii.size();
    const std::from_chars_result read = std::from_chars(first, last, value, std::chars_format::general);
    if (read.ec == std::errc::invalid_argument || first == last) {
        FormatterErrors::throwFormat(InternationalString(whole), "ObjectClassValueVisitors", __LINE__);
    }
    if (read.ec == std::errc::result_out_of_range) {
        // As a stream reader does: the largest magnitude for an overflow, 0 for an underflow.
        const bool negative = ascii.front() == '-';
        const bool hasExponent = ascii.find_first_of("eE") != std::string::npos;
        const bool underflow = hasExponent && ascii.find("e-") != std::string::npos;
        value = underflow ? 0.0 : std::numeric_limits<double>::max();
        if (negative) {
            value = -value;
        }
    }
    return value;
}

std::int64_t ObjectClassDeserialisationVisitor::textToInt64(const char16_t* text) {
    if (text == nullptr) {
        return 0;
    }
    const InternationalString value(text);
    if (!IntegerFormatter::isValidIntegerFormat(text)) {
        FormatterErrors::throwFormat(value, "ObjectClassValueVisitors", __LINE__);
    }
    constexpr std::uint64_t kMagnitudeLimit = std::uint64_t{1} << 63;
    const TextScan::IntegerScan scan = TextScan::scanInteger(value, 0, kMagnitudeLimit, false);
    if (scan.overflow || (!scan.negative && scan.magnitude == kMagnitudeLimit)) {
        FormatterErrors::throwFormat(value, "ObjectClassValueVisitors", __LINE__);
    }
    if (scan.negative) {
        return scan.magnitude == kMagnitudeLimit ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(scan.magnitude);
    }
    return static_cast<std::int64_t>(scan.magnitude);
}
