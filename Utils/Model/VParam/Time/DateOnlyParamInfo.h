#pragma once

#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/VParamInfo.h"

// The description of a date parameter: whether dates show their year (and are checked
// against the year-bound limits) and whether the earliest allowed date is today.
class DateOnlyParamInfo : public VParamInfo {
public:
    DateOnlyParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                      bool isStatus, bool isReadOnly, bool displayYear, bool limitedToFuture);
    DateOnlyParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                      std::uint32_t attributes, bool displayYear, bool limitedToFuture);
    DateOnlyParamInfo(const DateOnlyParamInfo&) = default;

    bool displayYear() const { return m_displayYear; }
    bool isLimitedToFuture() const { return m_limitedToFuture; }

    // Today when limited to the future, otherwise 1 January 2000.
    static DateOnlyType getMinimumDate(bool limitedToFuture);
    DateOnlyType getMinimum() const { return getMinimumDate(m_limitedToFuture); }
    // 19 January 2038.
    DateOnlyType getMaximum() const;

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    bool m_displayYear;
    bool m_limitedToFuture;
};
