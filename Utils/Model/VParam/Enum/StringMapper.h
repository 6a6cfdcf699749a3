#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

class CharValidator;

// The pairing of integer values and user texts behind an enumerated parameter: the
// parameter is shown, parsed, validated and sorted through it.
class StringMapper {
public:
    using StringList = std::vector<InternationalString>;

    virtual ~StringMapper();

    virtual std::unique_ptr<StringMapper> clone() const = 0;
    virtual InternationalString getString(std::int32_t value) const = 0;
    // The value of the text (whole text, case-sensitive), -1 when none.
    virtual std::int32_t getIndexOf(std::u16string_view text) const = 0;
    virtual std::int32_t getMaxFieldLength() const = 0;
    virtual std::int32_t getSize() const = 0;
    virtual std::int32_t getNoValidChoices() const { return getSize(); }
    virtual bool isValid(std::int32_t /*value*/) const { return true; }
    virtual void validateValue(std::int32_t /*value*/) const {}
    virtual std::int32_t getMin() const = 0;
    virtual std::int32_t getMax() const = 0;
    // True when the value has no text.
    virtual bool isEmpty(std::int32_t value) const { return value < getMin() || value > getMax(); }
    virtual std::unique_ptr<CharValidator> createValidator() const;
    // The texts of all values that have one, in ascending value order.
    virtual std::shared_ptr<StringList> getAllStrings() const;

    // The first value above `value` and below `end` that has a text, or `end`. The
    // default steps one value at a time; mappers with sparse values answer from their
    // index instead, so walks cost the number of texts, not the span of the values.
    virtual std::int64_t nextNonEmpty(std::int64_t value, std::int64_t end) const;
    // The last value below `value` and above `stop` that has a text, or `stop`.
    virtual std::int64_t previousNonEmpty(std::int64_t value, std::int64_t stop) const;

protected:
    StringMapper() = default;
    StringMapper(const StringMapper&) = default;
    StringMapper& operator=(const StringMapper&) = default;
};
