#pragma once

#include "Core/Model/Devices/DeviceCmds/BaseTaskInfo.h"

// A command with two names: the active name while the command is active on the element
// ("Disable" for an enabled element), else its name ("Enable"). A command that is active
// stays enabled, since giving it again switches it back.
class DualStateTaskInfo : public BaseTaskInfo {
public:
    // The active name string when the command is active on the element, else the name string.
    unsigned getNameId(const FireSystemElement* element) const override;
    // Given, relevant and accepted by the element's operating mode, active or not.
    bool isEnabled(const FireSystemElement* element) const override;

    unsigned getActiveNameId() const { return m_activeNameStringId; }

protected:
    DualStateTaskInfo(unsigned id, unsigned nameStringId, unsigned activeNameStringId,
                      AccessLevels::AccessLevel requiredLevel, int commandGroup);
    DualStateTaskInfo(const DualStateTaskInfo& other) = default;

private:
    unsigned m_activeNameStringId;
};
