#pragma once

#include "Core/Model/Devices/DeviceInfo/ExternalDeviceList.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

// The application's external-device list, into which every family adds its external
// device types as it loads, with the range of user-defined input types. It starts with the
// null output (id 0, category 0).
class StandardDeviceList : public VSingleton<StandardDeviceList>, public ExternalDeviceList {
    friend class VSingleton<StandardDeviceList>;

public:
    using VSingleton<StandardDeviceList>::destroy;
    using VSingleton<StandardDeviceList>::replace;

    // The device types first to last (both included) are user-defined input types.
    void setUserRange(int first, int last);
    int getFirstUserInputType() const { return m_firstUserInputType; }
    bool isUserDeviceType(int type) const { return m_firstUserInputType <= type && type <= m_lastUserInputType; }

private:
    StandardDeviceList();
    ~StandardDeviceList() override = default;

    // No range is set in the system yet: an empty range makes no type a user type.
    int m_firstUserInputType = 0;
    int m_lastUserInputType = -1;
};
