#include "Core/Model/Devices/Serialization/PeltaSerialNumberExtractor.h"

#include "Core/Model/Devices/ParamObjs/DeviceDesc.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"

namespace {

constexpr std::uint16_t kSerialNumberParam = 1001;

// Stores n, or empties the parameter for 0. Empty is reached through a value so that the
// change is a change even when the parameter held 0 before.
template <class Param, class Value>
void storeSerialNumber(Param& param, Value n) {
    if (n != 0) {
        param = n;
        return;
    }
    param = Value{1};
    param.clear();
}

}  // namespace

int PeltaSerialNumberExtractor::getDeviceSerialNumber(const FireSystemElement& element) {
    if (element.displayParentsSerialNumber()) {
        const FireSystemElement* parent = element.getParentDevice();
        return parent != nullptr ? static_cast<int>(DeviceDesc::getSerialNumber(*parent)) : 0;
    }
    return static_cast<int>(DeviceDesc::getSerialNumber(element));
}

void PeltaSerialNumberExtractor::setDeviceSerialNumber(FireSystemElement& element, int n) {
    if (n == getDeviceSerialNumber(element)) {
        return;
    }
    AbstractParam* param = element.getEditableParam(kSerialNumberParam);
    if (auto* signedParam = dynamic_cast<IntegerParam*>(param)) {
        storeSerialNumber(*signedParam, static_cast<std::int32_t>(n));
    } else if (auto* unsignedParam = dynamic_cast<UnsignedIntegerParam*>(param)) {
        storeSerialNumber(*unsignedParam, static_cast<std::uint32_t>(n));
    } else {
        VAssertDoAssertion(u"PeltaSerialNumberExtractor::setDeviceSerialNumber", __LINE__, "false");
        return;
    }
    element.notifyChangedParams({VParamKey(kSerialNumberParam)});
}
