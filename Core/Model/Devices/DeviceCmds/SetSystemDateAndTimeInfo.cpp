#include "Core/Model/Devices/DeviceCmds/SetSystemDateAndTimeInfo.h"

#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Tasks/Task.h"

#include <utility>

SetSystemDateAndTimeInfo::SetSystemDateAndTimeInfo()
    : BaseTaskInfo(CommandId, NameStringId, AccessLevels::Administrator, NoCommandGroup) {
    setRequiresLiveElement(false);
}

std::shared_ptr<Task> SetSystemDateAndTimeInfo::createTask(FireSystemElement& element,
                                                           std::shared_ptr<VConnection> connection) const {
    return createSubTask(element, std::move(connection));
}

std::shared_ptr<Task> SetSystemDateAndTimeInfo::createSubTask(FireSystemElement& element,
                                                              std::shared_ptr<VConnection> /*connection*/) const {
    const std::vector<FireSystemElement*> devices = LogicalNode::getConnectableDevices(element);
    if (devices.empty()) {
        return nullptr;
    }
    return createSetDateAndTimeCmd(devices);
}

bool SetSystemDateAndTimeInfo::isEnabled(const FireSystemElement* element) const {
    if (element == nullptr) {
        return false;
    }
    for (const FireSystemElement* device : LogicalNode::getConnectableDevices(*element)) {
        if (device == nullptr || !device->doesSupportConnection()) {
            VAssertDoAssertion(u"SetSystemDateAndTimeInfo::isEnabled", __LINE__,
                               "pElem != NULL && pElem->doesSupportConnection()");
            continue;
        }
        if (hasValidConnection(*device)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Task> SetSystemDateAndTimeInfo::createSetDateAndTimeCmd(
    const std::vector<FireSystemElement*>& /*devices*/) const {
    return nullptr;
}

bool SetSystemDateAndTimeInfo::hasValidConnection(const FireSystemElement& /*device*/) const { return false; }
