#include "Core/Model/Devices/Serialization/PrimitiveSerialization.h"

#include "Core/Model/Devices/Serialization/ParamIntegerVisitors.h"
#include "Core/Model/Devices/Serialization/ParamKindCasts.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

const std::shared_ptr<VLogger>& devicesLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Devices");
    return logger;
}

// Days from 1970-01-01 to the first day a VDATE counts.
constexpr std::int64_t kVDateEpochDays = CivilCalendar::daysFromCivil(1990, 1, 1);
constexpr std::int64_t kLastVDate = std::numeric_limits<VDATE>::max();
constexpr std::int32_t kLastVTimeDurationSeconds = 2 * std::numeric_limits<VTIME>::max() + 1;

// Logs a value that does not fit its field, with the parameter's name.
void logIfOutOfRange(const char16_t* format, const VParam& param, std::int32_t value, int size,
                     const char* typeName) {
    if (PrimitiveSerialization::checkIntegerInRange(value, size, typeName)) {
        return;
    }
    const std::shared_ptr<VLogger>& logger = devicesLogger();
    if (logger->isErrorEnabled()) {
        logger->logVARGS(VLogger::Error, u"PrimitiveSerialization::intFromParam", __LINE__, format,
                         param.getVParamInfo().getName(), value);
    }
}

// Runs an assignment, turning the parameter's refusal into false.
template <class Assign>
bool assigned(Assign&& assign) {
    try {
        return assign();
    } catch (const BaseException&) {
        return false;
    }
}

}  // namespace

std::int32_t PrimitiveSerialization::intFromParam(const AbstractParam& param, int size, const char* typeName) {
    const VParam* value = singleValueOf(param);
    if (value == nullptr) {
        VAssertDoAssertion(u"PrimitiveSerialization::intFromParam", __LINE__, "pParam != NULL");
        return 0;
    }
    // Visiting needs a mutable parameter; IntFromDataType only reads it.
    const std::int32_t result = IntFromDataType().convert(const_cast<VParam&>(*value));
    logIfOutOfRange(u"integer param '%s' (%d) larger than serialization field\n", *value, result, size, typeName);
    return result;
}

bool PrimitiveSerialization::paramFromInt(std::int32_t value, AbstractParam& param) {
    VParam* target = singleValueOf(param);
    if (target == nullptr) {
        VAssertDoAssertion(u"PrimitiveSerialization::paramFromInt", __LINE__, "pParam != NULL");
        return false;
    }
    return assigned([&] { return DataTypeFromInt().convert(*target, value); });
}

std::int32_t PrimitiveSerialization::enumFromParam(const EnumParam& param, int size, const char* typeName) {
    const std::int32_t result = param.isEmpty() ? 0 : param.getValue();
    logIfOutOfRange(u"enum param '%s' (%d) larger than serialization field\n", param, result, size, typeName);
    return result;
}

bool PrimitiveSerialization::paramFromEnum(std::int32_t value, EnumParam& param) {
    return assigned([&] {
        param = value;
        return true;
    });
}

bool PrimitiveSerialization::boolFromParam(const BoolParam& param) {
    return param.getValue();
}

bool PrimitiveSerialization::paramFromBool(bool value, BoolParam& param) {
    // A plain flag that holds the value already takes no assignment: a bool has no test
    // to fail, and an equal value changes nothing and tells nobody.
    if (typeid(param) == typeid(BoolParam) && !param.isEmpty() && param.getValue() == value) {
        return true;
    }
    param = value;
    return true;
}

InternationalString PrimitiveSerialization::stringFromParam(const StringParam& param) {
    return param.getValue();
}

bool PrimitiveSerialization::paramFromString(const InternationalString& text, StringParam& param) {
    return assigned([&] {
        param = text;
        return true;
    });
}

std::optional<VFIXED> PrimitiveSerialization::vfixedFromParam(const DoubleParam& param, int scale) {
    return vfixedFromDouble(param.getValue(), scale);
}

std::optional<VFIXED> PrimitiveSerialization::vfixedFromDouble(const double& value, int scale) {
    const double scaled = static_cast<double>(scale) * value;
    if (!std::isfinite(scaled)) {
        return std::nullopt;
    }
    const double rounded = std::trunc(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (rounded < std::numeric_limits<VFIXED>::min() || rounded > std::numeric_limits<VFIXED>::max()) {
        return std::nullopt;
    }
    return static_cast<VFIXED>(rounded);
}

bool PrimitiveSerialization::paramFromVFixed(std::int32_t raw, DoubleParam& param, int scale) {
    return assigned([&] {
        param = static_cast<double>(raw) / static_cast<double>(scale);
        return true;
    });
}

std::optional<VDATE> PrimitiveSerialization::vdateFromDateOnlyParam(const DateOnlyParam& param) {
    return vdateFromDateOnly(param.getDate());
}

std::optional<VDATE> PrimitiveSerialization::vdateFromDateOnly(const DateOnlyType& date) {
    if (date.isEmpty()) {
        return VDATE{0};
    }
    if (!date.isValid()) {
        return std::nullopt;
    }
    const std::int64_t days =
        CivilCalendar::daysFromCivil(date.getYear(), date.getMonth(), date.getDay()) - kVDateEpochDays;
    if (days < 0 || days > kLastVDate) {
        return std::nullopt;
    }
    return static_cast<VDATE>(days);
}

bool PrimitiveSerialization::convertFromVDate(VDATE value, DateOnlyParam& param, bool zeroIsEmpty) {
    DateOnlyType date = param.getDate();
    if (!convertFromVDateType(value, date, zeroIsEmpty)) {
        return false;
    }
    return assigned([&] {
        param = date;
        return true;
    });
}

bool PrimitiveSerialization::convertFromVDateType(VDATE value, DateOnlyType& date, bool zeroIsEmpty) {
    if (value == 0 && zeroIsEmpty) {
        date.clear();
        return true;
    }
    const CivilCalendar::CivilDate civil = CivilCalendar::civilFromDays(kVDateEpochDays + value);
    return assigned([&] {
        date.setDate(civil.day, civil.month, static_cast<int>(civil.year));
        return date.isValid();
    });
}

std::optional<VTIME> PrimitiveSerialization::vtimeFromDuration(const BaseDurationParam& param) {
    const std::int32_t seconds = param.isEmpty() ? 0 : param.getValue();
    if (seconds < 0 || seconds > kLastVTimeDurationSeconds) {
        return std::nullopt;
    }
    return static_cast<VTIME>(seconds / 2);
}

bool PrimitiveSerialization::durationParamFromVTime(VTIME value, BaseDurationParam& param) {
    return assigned([&] {
        param = static_cast<std::int32_t>(value) * 2;
        return true;
    });
}

VTIME PrimitiveSerialization::vtimeFromTimeParam(const TimeParam& param) {
    const std::int64_t secondOfDay =
        CivilCalendar::floorMod(param.getTime().getUserPerceivedTime(), CivilCalendar::kSecondsPerDay);
    return static_cast<VTIME>(secondOfDay / 2);
}

bool PrimitiveSerialization::timeParamFromVTime(VTIME value, TimeParam& param) {
    if (value > kLastTimeOfDay) {
        return false;
    }
    return assigned([&] {
        param.setTimeOnly(static_cast<int>(value) * 2);
        return true;
    });
}

TimeType PrimitiveSerialization::timeTypeFromData(const TimeParam& param) {
    return param.getTime();
}

bool PrimitiveSerialization::paramFromTimeType(const TimeType& time, TimeParam& param) {
    return assigned([&] {
        param.setTime(time);
        return true;
    });
}

bool PrimitiveSerialization::checkIntegerInRange(std::int32_t value, int size, const char* typeName) {
    if (integerFitsField(value, size, typeName)) {
        return true;
    }
    VAssertDoAssertion(u"PrimitiveSerialization::checkIntegerInRange", __LINE__, "false");
    return false;
}
