#pragma once

#include "Utils/Model/VParam/Objects/ExtendableObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ExtendableParamObject.h"

// The schema of a group of settings: named by its text (which is also its name in the
// settings files), with the group's setting id as its class id and no version range.
// Settings are added to it while the program runs.
class AppSettingsObjectClassInfo : public ExtendableObjectClassInfo {
public:
    AppSettingsObjectClassInfo(const InternationalString& name, std::uint16_t classId);
    ~AppSettingsObjectClassInfo() override;

    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override;
};

// A group of settings.
class AppSettingsParamObject : public ExtendableParamObject {
public:
    explicit AppSettingsParamObject(const AppSettingsObjectClassInfo& classInfo);
    AppSettingsParamObject(const AppSettingsParamObject& other) = default;
    ~AppSettingsParamObject() override;

    std::unique_ptr<ParamObject> cloneObj() const override;
};
