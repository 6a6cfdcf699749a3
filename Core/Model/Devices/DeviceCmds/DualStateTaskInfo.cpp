#include "Core/Model/Devices/DeviceCmds/DualStateTaskInfo.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"

DualStateTaskInfo::DualStateTaskInfo(unsigned id, unsigned nameStringId, unsigned activeNameStringId,
                                     AccessLevels::AccessLevel requiredLevel, int commandGroup)
    : BaseTaskInfo(id, nameStringId, requiredLevel, commandGroup), m_activeNameStringId(activeNameStringId) {}

unsigned DualStateTaskInfo::getNameId(const FireSystemElement* element) const {
    return isActive(element) ? m_activeNameStringId : BaseTaskInfo::getNameId(element);
}

bool DualStateTaskInfo::isEnabled(const FireSystemElement* element) const {
    return element != nullptr && isTaskRelevant(*element) && element->getOpMode().isValidCommand(*element, *this);
}
