#include "Core/Model/Devices/DeviceInfo/AnalogInputInfo.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/ParamTexts.h"

#include <iterator>

namespace {

constexpr std::int32_t kAlertTextId = 653;
constexpr std::int32_t kActionTextId = 652;
constexpr std::int32_t kFire1TextId = 805;
constexpr std::int32_t kFire2TextId = 807;
constexpr std::int32_t kFireAlarmTextId = 35105;
constexpr std::int32_t kNoAlarmsTextId = 5420;

}  // namespace

AnalogInputInfo::AnalogInputInfo(int nameId, std::uint16_t typeId, int triggerLevels)
    : InputClassInfo(nameId, typeId), m_triggerLevels(triggerLevels) {}

AnalogInputInfo::AnalogInputInfo(int nameId, std::uint16_t typeId, const VersionType& first, const VersionType& last,
                                 int triggerLevels)
    : InputClassInfo(nameId, typeId, first, last), m_triggerLevels(triggerLevels) {}

AnalogInputInfo::AnalogInputInfo(const InternationalString& name, std::uint16_t typeId, int triggerLevels)
    : InputClassInfo(name, typeId, VersionType(), VersionType()), m_triggerLevels(triggerLevels) {}

AnalogInputInfo::~AnalogInputInfo() = default;

InternationalString AnalogInputInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"AnalogInputInfo",
                            [this](int baseLevel) { return InputClassInfo::serializeToXML(baseLevel); });
}

int AnalogInputInfo::getActivationLevelCount() const {
    return hasTriggerLevel(Fire2Level) ? 4 : 3;
}

bool AnalogInputInfo::hasTriggerLevel(int level) const {
    // A level beyond the mask's width is simply not available.
    return level >= 0 && level < 32 && (static_cast<unsigned>(m_triggerLevels) & (1u << level)) != 0;
}

InternationalString AnalogInputInfo::getTriggerLevelName(int level) const {
    return getTriggerLevelName(level, hasTriggerLevel(Fire2Level));
}

InternationalString AnalogInputInfo::getTriggerLevelName(int level, bool fire2Available) {
    if (level < AlertLevel || level > Fire2Level) {
        VAssertDoAssertion(u"AnalogInputInfo::getTriggerLevelName", __LINE__,
                           "level >= AlertLevel && level <= Fire2Level");
        level = AlertLevel;
    }
    constexpr std::int32_t textIds[] = {kAlertTextId, kActionTextId, kFire1TextId, kFire2TextId};
    if (level == Fire1Level && !fire2Available) {
        return loadParamText(kFireAlarmTextId);
    }
    return loadParamText(textIds[level]);
}

std::unique_ptr<StringMapper> AnalogInputInfo::createActivationLevelMapper() {
    constexpr std::int32_t textIds[] = {kNoAlarmsTextId, kAlertTextId, kActionTextId, kFire1TextId, kFire2TextId};
    return std::make_unique<StringArrayMapper>(textIds, static_cast<std::int32_t>(std::size(textIds)));
}

void AnalogInputInfo::setActivationLevelMapper(std::unique_ptr<StringMapper> mapper) {
    m_pActivationLevelMapper = std::move(mapper);
}

void AnalogInputInfo::buildMappers() {
    InputClassInfo::buildMappers();
    setActivationLevelMapper(createActivationLevelMapper());
}

void AnalogInputInfo::createActivationLevelParam() {
    if (!m_pActivationLevelMapper) {
        InputClassInfo::createActivationLevelParam();
        return;
    }
    appendParameter(std::make_unique<EnumParamInfo>(ActiveAlarmStatusParamId, *m_pActivationLevelMapper, 0,
                                                    kActiveAlarmStatusNameId, 0, u"ActiveAlarmStatus", true, true,
                                                    true));
}
