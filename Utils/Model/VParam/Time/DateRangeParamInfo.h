#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/VParamInfo.h"

// The description of a date-range parameter: whether the earliest date offered is today
// and whether the dates of its text show the year. Visits as a plain VParamInfo and has
// no validator.
class DateRangeParamInfo : public VParamInfo {
public:
    DateRangeParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                       bool isStatus, bool isReadOnly, bool futureOnly, bool showYear);
    DateRangeParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                       std::uint32_t attributes, bool futureOnly, bool showYear);
    DateRangeParamInfo(const DateRangeParamInfo&) = default;
    DateRangeParamInfo(DateRangeParamInfo&&) = default;
    ~DateRangeParamInfo() override;

    // Today when only future dates may be chosen, else 1 January 2000.
    DateOnlyType getMinimum() const;
    bool showYear() const { return m_showYear; }
    bool isFutureOnly() const { return m_futureOnly; }

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    bool m_futureOnly;
    bool m_showYear;
};
