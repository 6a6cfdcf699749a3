#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

class ElementClassInfo;

// One device family's contribution to the catalogue: the element classes of its type id
// range. The family library makes one at load time and hands it to the
// DeviceInfoManager, which owns it, asks it once for its classes and, once every family's
// classes are linked, lets it make its run-time updates.
class ClassInfoManager {
public:
    using ClassInfoList = std::vector<std::unique_ptr<ElementClassInfo>>;

    virtual ~ClassInfoManager();
    ClassInfoManager(const ClassInfoManager&) = delete;
    ClassInfoManager& operator=(const ClassInfoManager&) = delete;

    // The family's type id range, both ends included.
    virtual int getFirstTypeId() const = 0;
    virtual int getLastTypeId() const = 0;
    // Called once after the catalogue is built; nothing by default.
    virtual void performRunTimeDeviceUpdates() {}
    // Appends newly made class infos that are not set up yet; the caller owns them.
    virtual void buildClassInfos(ClassInfoList& infos) = 0;

    // The family's display name.
    const InternationalString& getName() const { return m_name; }

protected:
    // The name is a text of the language library; a number without text is reported and
    // leaves the name empty.
    explicit ClassInfoManager(std::uint32_t nameStringId);
    explicit ClassInfoManager(const char16_t* name);

private:
    InternationalString m_name;
};
