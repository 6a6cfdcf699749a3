#include "Utils/Model/VParam/Time/BaseDurationParam.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>

#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/VParam/Time/DurationText.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

// User texts naming the fields in range messages.
constexpr std::uint32_t kHourText = 159;
constexpr std::uint32_t kMinuteText = 160;
constexpr std::uint32_t kSecondText = 161;
// The runtime formatter's buffer held 32 characters with the terminator.
constexpr std::size_t kMaxTimeTextLength = 31;

std::int32_t clampToInt(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

BaseDurationParam::BaseDurationParam(const BaseDurationParamInfo& info, std::int32_t seconds)
    : IntegerParam(info, seconds) {}

BaseDurationParam& BaseDurationParam::operator=(std::int32_t seconds) {
    setValue(seconds, true);
    return *this;
}

int BaseDurationParam::checkedValue() const {
    // The conversion reports reading an empty parameter.
    return static_cast<const TEParamEQ<int>&>(*this).operator int();
}

int BaseDurationParam::getHour() const {
    return checkedValue() / 3600;
}

int BaseDurationParam::getMinute() const {
    return static_cast<int>(std::abs(static_cast<std::int64_t>(checkedValue())) / 60 % 60);
}

int BaseDurationParam::getSecond() const {
    return static_cast<int>(std::abs(static_cast<std::int64_t>(checkedValue())) % 60);
}

int BaseDurationParam::getFieldCount() const {
    return std::popcount(getFormatMask() & 7u);
}

int BaseDurationParam::getLowestField() const {
    const std::uint32_t fields = getFormatMask() & 7u;
    return fields == 0 ? -1 : std::countr_zero(fields);
}

int BaseDurationParam::getHighestResField() const {
    const std::uint32_t fields = getFormatMask() & 7u;
    return fields == 0 ? -1 : 31 - std::countl_zero(fields);
}

std::int32_t BaseDurationParam::calculateRoundedTime(std::int32_t seconds) const {
    return static_cast<std::int32_t>(DurationText::calculateRoundedTime(seconds, getStepSizeInSeconds()));
}

bool BaseDurationParam::setValue(const int& seconds, bool notify) {
    return IntegerParam::setValue(calculateRoundedTime(seconds), notify);
}

bool BaseDurationParam::setTime(int hours, int minutes, int seconds) {
    if (hours < getMinHour() || hours > getMaxHour()) {
        FormatterErrors::throwIntegerRange(&getVParamInfo(), kHourText, getMinHour(), getMaxHour(), hours, nullptr, 0);
    }
    if (std::abs(static_cast<std::int64_t>(minutes)) >= 60) {
        FormatterErrors::throwIntegerRange(&getVParamInfo(), kMinuteText, 0, 59, minutes, nullptr, 0);
    }
    if (std::abs(static_cast<std::int64_t>(seconds)) >= 60) {
        FormatterErrors::throwIntegerRange(&getVParamInfo(), kSecondText, 0, 59, seconds, nullptr, 0);
    }
    std::int64_t total = (std::abs(static_cast<std::int64_t>(hours)) * 60 + std::abs(static_cast<std::int64_t>(minutes))) * 60 +
                         std::abs(static_cast<std::int64_t>(seconds));
    if (hours < 0 || minutes < 0 || seconds < 0) {
        total = -total;
    }
    if (total < std::numeric_limits<std::int32_t>::min() || total > std::numeric_limits<std::int32_t>::max()) {
        // The last hour of the 32-bit range holds fewer minutes than a full hour.
        FormatterErrors::throwIntegerRange(&getVParamInfo(), kHourText, getMinHour(), getMaxHour(), hours, nullptr, 0);
    }
    return setValue(static_cast<int>(total), true);
}

bool BaseDurationParam::setTime(const FieldList& fields) {
    std::int64_t parts[3] = {0, 0, 0};
    const int lowest = getLowestField();
    const std::uint32_t mask = getFormatMask();
    for (std::size_t i = 0; i < fields.size() && i < 3; ++i) {
        const int field = lowest + static_cast<int>(i);
        if (lowest >= 0 && field <= 2 && (mask & (1u << field)) != 0) {
            parts[field] = fields[i];
        }
    }
    const std::int64_t total =
        DurationText::calculateRoundedTime(parts[0] * 3600 + parts[1] * 60 + parts[2], getStepSizeInSeconds());
    return setTime(clampToInt(total / 3600), static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60));
}

InternationalString BaseDurationParam::toString() const {
    if (isEmpty()) {
        return InternationalString();
    }
    CivilCalendar::CivilDateTime fields;
    fields.year = 1900;
    fields.month = 1;
    fields.day = 0;
    fields.dayOfWeek = 0;
    fields.hour = std::abs(getHour());
    fields.minute = getMinute();
    fields.second = getSecond();
    InternationalString text = TimeTextWriter::format(fields, durationInfo().getFormatString());
    if (text.size() > kMaxTimeTextLength) {
        return InternationalString();
    }
    return getValue() < 0 ? u"-" + text : text;
}

bool BaseDurationParam::fromString(const char16_t* text) {
    FieldList fields;
    if (text != nullptr && *text != u'\0') {
        fields = parseStr(text);
    }
    if (fields.empty()) {
        fields.assign(static_cast<std::size_t>(getFieldCount()), 0);
    }
    if (fields.size() >= 4) {
        FormatterErrors::throwFormat(InternationalString(text), "BaseDurationParam", 90);
    }
    return setTime(fields);
}

void BaseDurationParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitDurationParam);
}

BaseDurationParam::FieldList BaseDurationParam::parseStr(const InternationalString& text) const {
    InternationalString delimiters = LocaleInfo::getTimeDelimiter();
    if (getMin() < 0) {
        delimiters += u'-';
    }
    const Pieces split = DurationText::splitAtDelimiters(text, delimiters);
    const bool negative = !split.empty() && !text.empty() && text.front() == u'-';
    const auto isDigit = [negative](char16_t unit) {
        return TextScan::isDecimalDigit(unit) || (negative && unit == u'-');
    };
    Pieces onDigits;
    onDigits.reserve(split.size() + 2);
    for (const InternationalString& piece : split) {
        // A piece of digits alone stays whole; only mixed pieces are cut at digit runs.
        if (std::all_of(piece.begin(), piece.end(), isDigit)) {
            onDigits.push_back(piece);
            continue;
        }
        Pieces parts = DurationText::parseOnDigits(piece, negative);
        if (parts.size() > 1) {
            std::move(parts.begin(), parts.end(), std::back_inserter(onDigits));
        } else {
            onDigits.push_back(piece);
        }
    }
    Pieces pieces;
    pieces.reserve(onDigits.size() + 2);
    for (std::size_t i = 0; i < onDigits.size(); ++i) {
        if (i + 1 < onDigits.size() && onDigits[i].size() > 2) {
            Pieces fragments = DurationText::fragmentString(onDigits[i], 2);
            std::move(fragments.begin(), fragments.end(), std::back_inserter(pieces));
        } else {
            pieces.push_back(std::move(onDigits[i]));
        }
    }
    return buildFieldList(pieces, negative);
}

BaseDurationParam::FieldList BaseDurationParam::readFieldNumbers(const Pieces& pieces, bool negative,
                                                                 const char* source, int line) const {
    FieldList numbers;
    for (const InternationalString& piece : pieces) {
        if (piece.empty()) {
            continue;
        }
        std::int64_t number = 0;
        if (!DurationText::readLeadingNumber(piece, number)) {
            FormatterErrors::throwFormat(piece, source, line);
        }
        numbers.push_back(negative ? -std::abs(number) : number);
    }
    const auto fieldCount = static_cast<std::size_t>(getFieldCount());
    if (numbers.size() < fieldCount) {
        numbers.insert(numbers.begin(), fieldCount - numbers.size(), 0);
    }
    return numbers;
}
