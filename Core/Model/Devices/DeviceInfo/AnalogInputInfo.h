#pragma once

#include "Core/Model/Devices/DeviceInfo/InputClassInfo.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"

// An input that raises alarms at graded levels (alert, action, fire 1, fire 2). The
// levels a device offers are a bit mask: bit n set when level n is available.
class AnalogInputInfo : public InputClassInfo {
public:
    enum TriggerLevel : int { AlertLevel = 0, ActionLevel = 1, Fire1Level = 2, Fire2Level = 3 };

    ~AnalogInputInfo() override;

    InternationalString serializeToXML(int level) const override;
    // Three levels, four when fire 2 is available.
    int getActivationLevelCount() const override;

    int getTriggerLevelMask() const { return m_triggerLevels; }
    bool hasTriggerLevel(int level) const;
    int getDefaultTriggerLevel() const { return m_defaultTriggerLevel; }
    // The name of the level; fire 1 is plain "fire alarm" when there is no fire 2.
    InternationalString getTriggerLevelName(int level) const;
    // A level outside alert to fire 2 is reported and named as alert.
    static InternationalString getTriggerLevelName(int level, bool fire2Available);
    // Names the alarm status values: none, then the four levels.
    static std::unique_ptr<StringMapper> createActivationLevelMapper();

    void setActivationLevelMapper(std::unique_ptr<StringMapper> mapper);
    const StringMapper* getActivationLevelMapper() const { return m_pActivationLevelMapper.get(); }

protected:
    AnalogInputInfo(int nameId, std::uint16_t typeId, int triggerLevels);
    AnalogInputInfo(int nameId, std::uint16_t typeId, const VersionType& first, const VersionType& last,
                    int triggerLevels);
    AnalogInputInfo(const InternationalString& name, std::uint16_t typeId, int triggerLevels);

    void setTriggerLevels(int mask) { m_triggerLevels = mask; }
    void buildMappers() override;
    // With a mapper the alarm status is named by it; without, a plain number.
    void createActivationLevelParam() override;

private:
    int m_triggerLevels;
    int m_defaultTriggerLevel = Fire1Level;
    std::unique_ptr<StringMapper> m_pActivationLevelMapper;
};
