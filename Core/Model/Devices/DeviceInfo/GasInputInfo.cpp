#include "Core/Model/Devices/DeviceInfo/GasInputInfo.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/ParamTexts.h"

#include <iterator>

namespace {

constexpr std::int32_t kGasLowAlarmTextId = 1801;
constexpr std::int32_t kGasHighAlarmTextId = 1800;
constexpr std::int32_t kNoAlarmsTextId = 5420;

}  // namespace

InternationalString GasInputInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"GasInputInfo",
                            [this](int baseLevel) { return InputClassInfo::serializeToXML(baseLevel); });
}

InternationalString GasInputInfo::getTriggerLevelName(int level) const {
    if (level < GasLowAlarm || level > GasHighAlarm) {
        VAssertDoAssertion(u"GasInputInfo::getTriggerLevelName", __LINE__,
                           "level >= GasLowAlarm && level <= GasHighAlarm");
        level = GasLowAlarm;
    }
    return loadParamText(level == GasHighAlarm ? kGasHighAlarmTextId : kGasLowAlarmTextId);
}

const StringMapper& GasInputInfo::getActivationLevelMapper() {
    static constexpr std::int32_t textIds[] = {kNoAlarmsTextId, kGasLowAlarmTextId, kGasHighAlarmTextId};
    static const StringArrayMapper mapper(textIds, static_cast<std::int32_t>(std::size(textIds)));
    return mapper;
}
