#pragma once

#include <cstdint>
#include <vector>

#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Time/BaseDurationParamInfo.h"

// What durations and times of day share: a count of seconds shown as the hour, minute
// and second fields of the description's mask, rounded to its step, and read from typed
// text tolerantly (any time separator, digit runs cut into two-digit fields, numbers
// filling the finest fields).
class BaseDurationParam : public IntegerParam {
public:
    using FieldList = std::vector<std::int64_t>;
    using Pieces = std::vector<InternationalString>;

    BaseDurationParam(const BaseDurationParam&) = default;
    BaseDurationParam& operator=(const BaseDurationParam&) = default;
    // setValue with notification.
    BaseDurationParam& operator=(std::int32_t seconds);

    // The hour (truncated, negative for negative values), minute and second parts; an
    // empty parameter is a broken precondition.
    int getHour() const;
    int getMinute() const;
    int getSecond() const;
    int getMinHour() const { return getMin() / 3600; }
    int getMaxHour() const { return getMax() / 3600; }

    virtual std::uint32_t getFormatMask() const { return durationInfo().getFormatMask(); }
    virtual std::uint16_t getStepSizeInSeconds() const { return durationInfo().getStepSizeInSeconds(); }
    // The number of fields shown, and the index (0 hours, 1 minutes, 2 seconds) of the
    // coarsest and of the finest of them; -1 when none.
    int getFieldCount() const;
    int getLowestField() const;
    int getHighestResField() const;

    // The value rounded to the step.
    std::int32_t calculateRoundedTime(std::int32_t seconds) const;

    // Stores the value rounded to the step (validation and notification as usual).
    bool setValue(const int& seconds, bool notify) override;
    // Range-checks the parts (hours within the range's hours, minutes and seconds below 60
    // in size) and sets their total, negative when any part is; notifies.
    virtual bool setTime(int hours, int minutes, int seconds);
    // Up to three numbers placed from the coarsest shown field on.
    bool setTime(const FieldList& fields);

    InternationalString toString() const override;
    // The empty text gives zero; four or more numbers raise FormatException.
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override { return 80; }
    using IntegerParam::accept;
    void accept(VParamVisitor& visitor) override;

    FieldList parseStr(const InternationalString& text) const;

protected:
    BaseDurationParam(const BaseDurationParamInfo& info, std::int32_t seconds);

    // The numbers of the pieces of a typed text, as many as the fields shown at least.
    virtual FieldList buildFieldList(const Pieces& pieces, bool negative) const = 0;

    // Reads the non-empty pieces as numbers (FormatException at the given throw point for a
    // piece without one) and puts zeros in front up to the field count.
    FieldList readFieldNumbers(const Pieces& pieces, bool negative, const char* source, int line) const;

    const BaseDurationParamInfo& durationInfo() const {
        return static_cast<const BaseDurationParamInfo&>(getVParamInfo());
    }

private:
    int checkedValue() const;
};
