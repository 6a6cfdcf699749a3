#include "Core/Model/Devices/ParamObjs/ChangeOverData.h"

#include "Core/Model/Devices/DeviceInfo/ChangeOverDataClassInfo.h"

ChangeOverData::ChangeOverData(const ChangeOverDataClassInfo& classInfo) : ParamObject(classInfo) {}

std::unique_ptr<ParamObject> ChangeOverData::cloneObj() const {
    return std::make_unique<ChangeOverData>(*this);
}
