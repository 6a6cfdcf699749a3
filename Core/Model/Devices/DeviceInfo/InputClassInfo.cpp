#include "Core/Model/Devices/DeviceInfo/InputClassInfo.h"

#include "Core/Model/Devices/DeviceCmds/EnableTaskInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

#include <limits>

InternationalString InputClassInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"InputClassInfo",
                            [this](int baseLevel) { return DeviceClassInfo::serializeToXML(baseLevel); });
}

std::vector<VParamKey> InputClassInfo::getGraphParams() const {
    return {VParamKey(GraphValueParamId)};
}

void InputClassInfo::setupParamInfo() {
    DeviceClassInfo::setupParamInfo();
    createActivationLevelParam();
}

void InputClassInfo::buildTaskDescriptions(OwnedCommands& commands) {
    DeviceClassInfo::buildTaskDescriptions(commands);
    commands.push_back(createEnableTaskInfo());
}

std::unique_ptr<TaskInfo> InputClassInfo::createEnableTaskInfo() const {
    return std::make_unique<EnableTaskInfo>();
}

void InputClassInfo::createActivationLevelParam() {
    appendParameter(std::make_unique<IntegerParamInfo>(
        ActiveAlarmStatusParamId, 0, kActiveAlarmStatusNameId, 0, u"ActiveAlarmStatus", true, true,
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
