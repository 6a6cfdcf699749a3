#include "Core/Model/Devices/DeviceCmds/EnableTaskInfo.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Tasks/Task.h"

#include <utility>

namespace {
// An element without a state belongs to no live model: nothing disabled it.
bool countsAsEnabled(const FireSystemElement& element) {
    const ElementState* state = element.getState();
    return state == nullptr || state->isEnabled();
}
}  // namespace

EnableTaskInfo::EnableTaskInfo() : EnableTaskInfo(CommandId, EnableNameStringId, DisableNameStringId) {}

EnableTaskInfo::EnableTaskInfo(unsigned id, unsigned nameStringId, unsigned activeNameStringId)
    : DualStateTaskInfo(id, nameStringId, activeNameStringId, AccessLevels::User, EnableCommandGroup) {
    setMayBeAppliedToGroup(true);
    setMayBeAppliedToGroupOfMultipleTypes(true);
}

bool EnableTaskInfo::isActive(const FireSystemElement* element) const {
    return element != nullptr && countsAsEnabled(*element);
}

bool EnableTaskInfo::isEnabled(const FireSystemElement* element) const {
    if (element == nullptr) {
        VAssertDoAssertion(u"EnableTaskInfo::isEnabled", __LINE__, "pElem != NULL");
        return false;
    }
    const ElementState* state = element->getState();
    if (state != nullptr && state->isChangingEnableState()) {
        return false;
    }
    return element->getOpMode().isValidCommand(*element, *this);
}

bool EnableTaskInfo::shallEnable(const FireSystemElement& element) { return !countsAsEnabled(element); }

std::shared_ptr<Task> EnableTaskInfo::createSubTask(FireSystemElement& element,
                                                    std::shared_ptr<VConnection> connection) const {
    return createEnableTask(element, std::move(connection), shallEnable(element));
}

std::shared_ptr<Task> EnableTaskInfo::createEnableTask(FireSystemElement& /*element*/,
                                                       std::shared_ptr<VConnection> /*connection*/,
                                                       bool /*enable*/) const {
    return nullptr;
}
