#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"

std::unique_ptr<ParamObject> ElementClassInfo::createParamObject() const {
    return createElement();
}

bool ElementClassInfo::isDeprecatedParam(const VParamKey&) const {
    return false;
}
