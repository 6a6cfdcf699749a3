#include "Core/Model/Devices/DeviceInfo/StandardDeviceList.h"

namespace {

constexpr unsigned kBlankNameText = 35320;
constexpr unsigned kNullOutputIcon = 133;

}  // namespace

StandardDeviceList::StandardDeviceList() {
    addOutput(DeviceCategories::NullOutput, 0, kBlankNameText, kNullOutputIcon);
}

void StandardDeviceList::setUserRange(int first, int last) {
    m_firstUserInputType = first;
    m_lastUserInputType = last;
}
