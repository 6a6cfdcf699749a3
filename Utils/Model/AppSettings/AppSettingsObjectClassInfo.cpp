#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"

#include "Utils/Model/Base/VersionType.h"

AppSettingsObjectClassInfo::AppSettingsObjectClassInfo(const InternationalString& name, std::uint16_t classId)
    : ExtendableObjectClassInfo(name, classId, VersionType(), VersionType()) {}

AppSettingsObjectClassInfo::~AppSettingsObjectClassInfo() = default;

std::unique_ptr<ParamObject> AppSettingsObjectClassInfo::createParamObject() const {
    return std::make_unique<AppSettingsParamObject>(*this);
}

AppSettingsParamObject::AppSettingsParamObject(const AppSettingsObjectClassInfo& classInfo)
    : ExtendableParamObject(classInfo) {}

AppSettingsParamObject::~AppSettingsParamObject() = default;

std::unique_ptr<ParamObject> AppSettingsParamObject::cloneObj() const {
    return std::make_unique<AppSettingsParamObject>(*this);
}
