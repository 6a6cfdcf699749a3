#pragma once

#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class AddressType;
class BaseAddressParam;
class ConnectionMinder;
class DataPoint;
class ElementClassInfo;
class EventLogModel;
class EventLogPos;
class FireSystemElement;
class MainViewController;
class RecvStream;
class RetrieveEventsTask;
class RetrieveLogPositionTask;
class StringMapper;
class Task;
class TimeCatFilter;
class VConnection;
class VEvent;
class VParamInfo;

// The class of one kind of event (an alarm or fault of a device family, an application
// event, a trend sample): the parameters its events carry, beginning with the standard
// event parameters every event has, and the answers the event log, the event database
// and the event views need of that kind of event.
//
// Families derive one class per kind of event and add their parameters while they are
// built, through the protected operations; names of parameters live in the process-wide
// EventParamRegistry, so that a name means one id in every family.
class VEventInfo : public ObjectClassInfo {
public:
    ~VEventInfo() override;

    // A new event of this kind.
    std::unique_ptr<ParamObject> createParamObject() const override;

    // The root class of the family whose events these are.
    virtual const ElementClassInfo& getFamilyRoot() const = 0;
    virtual bool allowForPartialPacket() const { return false; }
    virtual bool requiresSeparateAddressDateStorage() const { return false; }
    virtual bool requiresSeparateTypeStorage() const { return false; }
    virtual bool requiresDeviceSerialization() const { return true; }
    // The categories events of this kind can have.
    virtual std::vector<unsigned> getValidCategories() const = 0;
    // The mapper of the event category numbers.
    virtual const StringMapper& getCategoryMapper() const;
    // The mapper of the enumeration of that name, or null when the kind has none.
    virtual const StringMapper* getStringMapper(const char16_t* name) const;
    // A new address parameter for that kind of address, counted from level 2 when the
    // address lies below level 3 (a device on a loop), else from the network.
    virtual std::unique_ptr<BaseAddressParam> createAddressParam(const AddressType& address) const;
    // Whether the event is to be left out; no event is, here.
    virtual bool filterEvent(const VEvent* event) const;
    // The texts of the trouble numbers of events of this kind.
    virtual const StringMapper& getTroubleMapper() const = 0;
    virtual bool isFaultUrgent(int troubleId) const;
    virtual bool requiresPolling() const { return true; }
    // Seconds between polls of the log, or -1 for no interval of its own.
    virtual int getPollingIntervalInSeconds() const { return -1; }

    // The tasks that keep, read and position a device's event log (tasks are shared with
    // the task manager that runs them). A kind without them answers null.
    virtual std::shared_ptr<Task> createUpdateTask(ConnectionMinder& minder) const;
    virtual std::shared_ptr<RetrieveEventsTask> createRetrieveEventsTask(FireSystemElement& element,
                                                                         std::shared_ptr<VConnection> connection,
                                                                         EventLogModel& log,
                                                                         MainViewController* controller,
                                                                         const TimeCatFilter* filter) const;
    virtual std::shared_ptr<RetrieveLogPositionTask> createRetrieveLogPositionTask(
        FireSystemElement& element, std::shared_ptr<VConnection> connection) const;

    // A new event decoded from a packet by the event packer registered for its id, or
    // null when that packer is no event packer (the id then goes on the rejected list).
    // A record read short puts the id on the failed list, a packer whose events have no
    // message on the rejected list; the event is returned either way.
    virtual std::unique_ptr<VEvent> deserializeEvent(RecvStream& stream, std::uint16_t packetId,
                                                     const ElementClassInfo* classInfo,
                                                     const FireSystemElement* element,
                                                     std::vector<std::uint16_t>& failedPackets,
                                                     std::vector<std::uint16_t>& rejectedPackets) const;
    // A log position by sequence number, starting at 0.
    virtual EventLogPos createIterator() const;
    virtual bool hasSequenceNumber() const { return true; }
    virtual bool doesSequenceNumberWrap() const { return false; }
    virtual AccessLevels::AccessLevel getAccessLevelForRetrieve() const { return AccessLevels::Basic; }
    virtual bool isSupportEventLogSync() const { return true; }
    // Whether a parameter of the log is graph data: the current value of a measured
    // quantity is.
    virtual bool doesLogContainGraphData(const VParamKey& key) const;
    virtual bool doesSupportTimeFiltering() const { return true; }
    virtual AccessLevels::AccessLevel getRequiredAccessLevel() const { return AccessLevels::NoAccess; }
    // A new trend point of the event's parameter at the key, or null when that is no
    // single value.
    virtual std::unique_ptr<DataPoint> buildDataPointFromEvt(const VEvent& event, const VParamKey& key) const;

    // A mask of categories (bit n is category n) with the categories the others imply: a
    // minor fault is reported as trouble, and everything is diagnostic.
    static unsigned addImpliedCategories(unsigned mask);
    // Adds the diagnostic category when the sequence lacks it.
    static void addImpliedCategories(std::vector<unsigned>& categories);

protected:
    // Named "General Type", class id 0, no version range.
    VEventInfo();
    VEventInfo(unsigned nameStringId, int classId, const VersionType& lowest, const VersionType& highest);
    // A kind named by the given text rather than a numbered one.
    VEventInfo(const InternationalString& name, int classId, const VersionType& lowest, const VersionType& highest);

    void registerParamNames() override;

    // Adds a parameter; one that replaces a standard parameter of the same id keeps that
    // parameter's name.
    void appendEventParameter(std::unique_ptr<VParamInfo> param);
    static int registerStandardParam(const char16_t* name, int id);
    static int registerCustomParam(const char16_t* name);
    // The registry's id of the name; an unknown name is reported and gives -1.
    int getCustomParamId(const char16_t* name) const;
    // A configuration enumeration over this kind's mapper of that name; without such a
    // mapper the user is told and the answer is null.
    std::unique_ptr<VParamInfo> createEnumInfo(std::uint16_t id, const char16_t* name) const;

private:
    void init();
};
