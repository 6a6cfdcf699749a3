#pragma once

#include "Core/Model/Comms/BACnet/CorvaneBacnetEventInfo.h"

// The event type of every BACnet event record whose event id no packer knows: such a
// record is not an error but a "Notify" event of its own kind, kept with its raw octets.
// Its one instance belongs to the unknown-event packer (packet id 14).
class CorvaneUnknownBacnetEventInfo : public CorvaneBacnetEventInfo {
public:
    static constexpr int kEventId = 14;
    // "Unknown Event"
    static constexpr unsigned kNameTextId = 621;

    CorvaneUnknownBacnetEventInfo();

    std::unique_ptr<ParamObject> createParamObject() const override;
    // The monitor node's class (device type 101); reported, with a stand-in class that
    // has no parameters, when the catalogue has none.
    const ElementClassInfo& getFamilyRoot() const override;
    std::vector<unsigned> getValidCategories() const override;
    // There is no trouble number in an unknown record: reported, with an empty mapper.
    const StringMapper& getTroubleMapper() const override;
    // The log is read by the family's own tasks, never through this type: reported, null.
    std::shared_ptr<RetrieveEventsTask> createRetrieveEventsTask(FireSystemElement& element,
                                                                 std::shared_ptr<VConnection> connection,
                                                                 EventLogModel& log, MainViewController* controller,
                                                                 const TimeCatFilter* filter) const override;
    std::shared_ptr<RetrieveLogPositionTask> createRetrieveLogPositionTask(
        FireSystemElement& element, std::shared_ptr<VConnection> connection) const override;
    void prepareEvent(VEvent& event) const override;
};
