#include "Core/Model/Devices/DeviceInfo/AssociatedDataInfo.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"

std::unique_ptr<ParamObject> AssociatedDataInfo::createParamObject() const {
    VAssertDoAssertion(u"AssociatedDataInfo::createParamObject", __LINE__, "false");
    return nullptr;
}
