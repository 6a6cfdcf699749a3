#include "Core/Model/Comms/BACnet/CorvaneUnknownBacnetEventInfo.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"

namespace {

constexpr int kMonitorNodeType = 101;

// What getFamilyRoot hands back when the catalogue lacks the monitor node: a class with
// no parameters that makes no elements, so that a caller that goes on after the report
// finds nothing rather than crashing.
class MissingFamilyRoot final : public ElementClassInfo {
public:
    MissingFamilyRoot() : ElementClassInfo(InternationalString(), 0, VersionType(), VersionType()) {}
    std::unique_ptr<FireSystemElement> createElement() const override { return nullptr; }
};

}  // namespace

CorvaneUnknownBacnetEventInfo::CorvaneUnknownBacnetEventInfo()
    : CorvaneBacnetEventInfo(kNameTextId, kEventId, VersionType(), VersionType()) {}

std::unique_ptr<ParamObject> CorvaneUnknownBacnetEventInfo::createParamObject() const {
    return std::make_unique<VEvent>(*this);
}

const ElementClassInfo& CorvaneUnknownBacnetEventInfo::getFamilyRoot() const {
    const ElementClassInfo* monitorNode = DeviceInfoManager::getReference().getDeviceInfo(kMonitorNodeType);
    if (monitorNode == nullptr) {
        VAssertDoAssertion(u"CorvaneUnknownBacnetEventInfo::getFamilyRoot", __LINE__, "pMonitorNodeInfo != NULL");
        static const MissingFamilyRoot standIn;
        return standIn;
    }
    return *monitorNode;
}

std::vector<unsigned> CorvaneUnknownBacnetEventInfo::getValidCategories() const {
    return {EventCategory::Notify};
}

const StringMapper& CorvaneUnknownBacnetEventInfo::getTroubleMapper() const {
    VAssertDoAssertion(u"CorvaneUnknownBacnetEventInfo::getTroubleMapper", __LINE__, "false");
    static const StringArrayMapper none;
    return none;
}

std::shared_ptr<RetrieveEventsTask> CorvaneUnknownBacnetEventInfo::createRetrieveEventsTask(
    FireSystemElement& /*element*/, std::shared_ptr<VConnection> /*connection*/, EventLogModel& /*log*/,
    MainViewController* /*controller*/, const TimeCatFilter* /*filter*/) const {
    VAssertDoAssertion(u"CorvaneUnknownBacnetEventInfo::createRetrieveEventsTask", __LINE__, "false");
    return nullptr;
}

std::shared_ptr<RetrieveLogPositionTask> CorvaneUnknownBacnetEventInfo::createRetrieveLogPositionTask(
    FireSystemElement& /*element*/, std::shared_ptr<VConnection> /*connection*/) const {
    VAssertDoAssertion(u"CorvaneUnknownBacnetEventInfo::createRetrieveLogPositionTask", __LINE__, "false");
    return nullptr;
}

void CorvaneUnknownBacnetEventInfo::prepareEvent(VEvent& event) const {
    event.setCategory(EventCategory::Notify);
}
