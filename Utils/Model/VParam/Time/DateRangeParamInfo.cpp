#include "Utils/Model/VParam/Time/DateRangeParamInfo.h"

#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/DateRangeParam.h"

DateRangeParamInfo::DateRangeParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                       const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                       bool futureOnly, bool showYear)
    : VParamInfo("DateRangeParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_futureOnly(futureOnly),
      m_showYear(showYear) {}

DateRangeParamInfo::DateRangeParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                       const char16_t* serializationName, std::uint32_t attributes, bool futureOnly,
                                       bool showYear)
    : VParamInfo("DateRangeParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_futureOnly(futureOnly),
      m_showYear(showYear) {}

DateRangeParamInfo::~DateRangeParamInfo() = default;

DateOnlyType DateRangeParamInfo::getMinimum() const { return DateOnlyParamInfo::getMinimumDate(m_futureOnly); }

std::unique_ptr<VParamInfo> DateRangeParamInfo::clone() const { return std::make_unique<DateRangeParamInfo>(*this); }

// The two flags are not part of the description's dump.
InternationalString DateRangeParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"DateRange", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> DateRangeParamInfo::createInitialParam() const {
    return std::make_unique<DateRangeParam>(*this);
}
