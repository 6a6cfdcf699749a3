#include "Core/Model/Comms/BACnet/CorvaneBacnetEventPacker.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetParamSerializer.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventInfo.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventRecord.h"
#include "Core/Model/Comms/BACnet/CorvaneUnknownBacnetEventInfo.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"

#include <atomic>
#include <limits>

namespace {

// The event state of an alarm (TQKR::EventState).
constexpr std::uint16_t kEventStateParamId = 114;
// Event states 1 to 4 become the detailed alarm categories Alert to Fire 2.
constexpr int kFirstDetailedAlarmState = 1;
constexpr int kLastDetailedAlarmState = 4;
constexpr int kDetailedAlarmCategoryOffset = EventCategory::Alert - kFirstDetailedAlarmState;

VLogger& logger() {
    static const std::shared_ptr<VLogger> instance = VLogger::getLogger(u"BACnet.MessagePacker");
    return *instance;
}

// The BACnet event packer of a packet id, or null when it has none or one of another kind.
const CorvaneBacnetEventPacker* findPacker(std::int64_t packetId) {
    if (packetId < std::numeric_limits<std::int32_t>::min() || packetId > std::numeric_limits<std::int32_t>::max()) {
        return nullptr;
    }
    return dynamic_cast<const CorvaneBacnetEventPacker*>(
        MessagePackerRegistry::getRegistry().getMessagePacker(static_cast<std::int32_t>(packetId)));
}

// The stream's mark at the start of a record. Every way out but keep() puts the stream
// back at the start of the record; a record's reader holds exactly this one mark.
class RecordStart {
public:
    explicit RecordStart(RecvStream& stream) : m_stream(stream) { m_stream.lock(); }
    RecordStart(const RecordStart&) = delete;
    RecordStart& operator=(const RecordStart&) = delete;
    ~RecordStart() {
        if (m_held) {
            m_stream.clearLock();
        }
    }

    // Back to the start, marked again; the number of octets read since the start.
    std::int32_t rewind() {
        const std::int32_t octets = m_stream.clearLock();
        m_stream.lock();
        return octets;
    }
    // Drops the mark, the stream staying where it stands.
    void keep() {
        m_stream.skipData(m_stream.clearLock());
        m_held = false;
    }

private:
    RecvStream& m_stream;
    bool m_held = true;
};

// Keeps the octets of one record without allocating for every record: the event copies
// them into its own storage anyway.
std::vector<std::uint8_t>& recordOctets() {
    thread_local std::vector<std::uint8_t> octets;
    return octets;
}

}  // namespace

CorvaneBacnetEventPacker::CorvaneBacnetEventPacker(std::int32_t packetId, std::int32_t eventIdOffset,
                                                   int messageTextId, std::unique_ptr<CorvaneBacnetEventInfo> info)
    : EventPacker(packetId, messageTextId, std::move(info)),
      m_eventIdOffset(eventIdOffset),
      m_bacnetEventInfo(static_cast<const CorvaneBacnetEventInfo*>(getEventInfo())) {
    registerUnknownEventPacker();
}

CorvaneBacnetEventPacker::CorvaneBacnetEventPacker(std::int32_t packetId, std::int32_t eventIdOffset,
                                                   const char16_t* fieldDefinition, const CorvaneBacnetEventInfo* info)
    : EventPacker(packetId, InternationalString(fieldDefinition != nullptr ? fieldDefinition : u""), info),
      m_eventIdOffset(eventIdOffset),
      m_bacnetEventInfo(info) {
    checkEventInfo();
    registerUnknownEventPacker();
}

CorvaneBacnetEventPacker::CorvaneBacnetEventPacker(std::int32_t packetId, std::int32_t eventIdOffset,
                                                   const char16_t* fieldDefinition,
                                                   std::unique_ptr<CorvaneBacnetEventInfo> info)
    : EventPacker(packetId, InternationalString(fieldDefinition != nullptr ? fieldDefinition : u""), std::move(info)),
      m_eventIdOffset(eventIdOffset),
      m_bacnetEventInfo(static_cast<const CorvaneBacnetEventInfo*>(getEventInfo())) {
    registerUnknownEventPacker();
}

CorvaneBacnetEventPacker::~CorvaneBacnetEventPacker() = default;

void CorvaneBacnetEventPacker::checkEventInfo() const {
    if (m_bacnetEventInfo == nullptr) {
        VAssertDoAssertion(u"CorvaneBacnetEventPacker::CorvaneBacnetEventPacker", __LINE__, "pEventInfo != NULL");
    }
}

void CorvaneBacnetEventPacker::registerUnknownEventPacker() {
    // Families build their packers on one thread while they load; the flag is set before
    // the unknown-event packer is built, since that packer's own constructor comes here.
    static std::atomic<bool> registered{false};
    if (registered.exchange(true)) {
        return;
    }
    MessagePackerRegistry::getRegistry().add(std::make_unique<CorvaneBacnetEventPacker>(
        kUnknownEventPacketId, 0, static_cast<int>(CorvaneUnknownBacnetEventInfo::kNameTextId),
        std::make_unique<CorvaneUnknownBacnetEventInfo>()));
}

// ---- one record -----------------------------------------------------------------------

std::unique_ptr<VEvent> CorvaneBacnetEventPacker::createEvent(RecvStream& stream, std::int32_t eventIdOffset,
                                                              std::uint32_t* failedSequenceNumber,
                                                              std::uint16_t* failedEventId) {
    RecordStart start(stream);
    CorvaneBacnetEventRecordHeader header;
    try {
        header.read(stream);
        if (logger().isTraceEnabled()) {
            logger().logVARGS(VLogger::Trace, u"CorvaneBacnetEventPacker::createEvent", __LINE__,
                              u"sequence number %d eventId %d", header.sequenceNumber, header.eventId);
        }
        const CorvaneBacnetEventPacker* packer = findPacker(std::int64_t{eventIdOffset} + header.eventId);
        if (packer == nullptr) {
            logger().logVARGS(VLogger::Warn, u"CorvaneBacnetEventPacker::createEvent", __LINE__, u"Unknown eventId %d",
                              header.eventId);
            packer = findPacker(kUnknownEventPacketId);
        }
        if (packer == nullptr) {
            VAssertDoAssertion(u"CorvaneBacnetEventPacker::createEvent", __LINE__, "false");
            return nullptr;
        }
        std::unique_ptr<VEvent> event = packer->makeEvent();
        if (event == nullptr) {
            return nullptr;
        }
        packer->setupEvent(*event, header, stream);

        const std::int32_t octets = start.rewind();
        if (octets > 0) {
            std::vector<std::uint8_t>& bytes = recordOctets();
            bytes.resize(static_cast<std::size_t>(octets));
            stream.peekData(bytes.data(), static_cast<std::uint32_t>(octets));
            stream.skipData(octets);
            event->setSerialData(bytes, static_cast<std::uint16_t>(packer->getPacketId()));
        }
        packer->postProcess(*event);
        start.keep();
        return event;
    } catch (const BacnetEncodingException&) {
        logger().logImmutable(VLogger::Error, u"CorvaneBacnetEventPacker::createEvent", __LINE__,
                              u"Invalid BACnet in event stream");
    } catch (const RecvStreamException&) {
        logger().logImmutable(VLogger::Error, u"CorvaneBacnetEventPacker::createEvent", __LINE__,
                              u"Invalid event stream");
    }
    // Any other exception is no failure of the record: it goes on to the caller, and the
    // stream goes back to the start of the record all the same.
    if (failedSequenceNumber != nullptr && failedEventId != nullptr && header.sequenceNumberRead) {
        *failedSequenceNumber = header.sequenceNumber;
        *failedEventId = static_cast<std::uint16_t>(header.eventId);
    }
    return nullptr;
}

std::unique_ptr<VEvent> CorvaneBacnetEventPacker::makeEvent() const {
    const VEventInfo* info = getEventInfo();
    std::unique_ptr<VEvent> event;
    if (info != nullptr) {
        std::unique_ptr<AbstractParam> made = info->createAbsParam();
        if (auto* madeEvent = dynamic_cast<VEvent*>(made.get())) {
            made.release();
            event.reset(madeEvent);
        }
    }
    if (event == nullptr) {
        VAssertDoAssertion(u"CorvaneBacnetEventPacker::createEvent", __LINE__, "pEvent != NULL");
        return nullptr;
    }
    event->setup(nullptr);
    return event;
}

void CorvaneBacnetEventPacker::deserializeSingleEvent(RecvStream& stream, VEvent& event) const {
    CorvaneBacnetEventRecordHeader header;
    header.read(stream);
    if (m_eventIdOffset != 0 && std::int64_t{header.eventId} + m_eventIdOffset != getPacketId()) {
        VAssertDoAssertion(u"CorvaneBacnetEventPacker::deserializeSingleEvent", __LINE__,
                           "m_eventIdOffset == 0 || eventId + m_eventIdOffset == getPacketId()");
    }
    setupEvent(event, header, stream);
}

void CorvaneBacnetEventPacker::receiveAndExtract(RecvStream& stream, ParamObject& object) const {
    auto* event = dynamic_cast<VEvent*>(&object);
    if (event == nullptr) {
        VAssertDoAssertion(u"CorvaneBacnetEventPacker::receiveAndExtract", __LINE__, "pEvent != NULL");
        return;
    }
    deserializeSingleEvent(stream, *event);
}

bool CorvaneBacnetEventPacker::doReceiveAndExtract(RecvStream& /*stream*/, ParamObject& /*object*/,
                                                   std::vector<const AbstractParamInfo*>& /*badParams*/) const {
    VAssertDoAssertion(u"CorvaneBacnetEventPacker::doReceiveAndExtract", __LINE__, "false");
    return false;
}

void CorvaneBacnetEventPacker::setupEvent(VEvent& event, const CorvaneBacnetEventRecordHeader& header,
                                          RecvStream& stream) const {
    event.setSequenceNumber(header.sequenceNumber);
    // The log counts in whole seconds: the record's hundredths are dropped.
    TimeType timeStamp;
    timeStamp.setDate(header.date);
    timeStamp.setTimeOnly(header.timeOfDay.getHour() * 3600 + header.timeOfDay.getMinute() * 60 +
                          header.timeOfDay.getSecond());
    event.setTimeStamp(timeStamp);
    if (m_bacnetEventInfo != nullptr) {
        m_bacnetEventInfo->prepareEvent(event);
    }
    if (auto* objectId = event.getEditableParamAs<UnsignedIntegerParam>(CorvaneBacnetEventInfo::kObjectIdParamId)) {
        objectId->setValue(header.objectId.getObjectId(), true);
    }
    deserializeExtraParams(stream, event, header.eventId);
}

// ---- extra values ---------------------------------------------------------------------

void CorvaneBacnetEventPacker::deserializeExtraParams(RecvStream& stream, VEvent& event, std::uint32_t eventId) const {
    if (stream.isEmpty()) {
        return;
    }
    static const std::vector<std::uint32_t> noIds;
    const std::vector<std::uint32_t>& ids =
        m_bacnetEventInfo != nullptr ? m_bacnetEventInfo->getExtraParameterIds() : noIds;
    const int idCount = static_cast<int>(ids.size());
    BacnetTagHeader tag = CorvaneBacnetEventValues::peekTag(stream);
    if (!tag.contextSpecific) {
        // The next record follows: this one has no extra values.
        if (idCount != 0) {
            logger().logVARGS(VLogger::Warn, u"CorvaneBacnetEventPacker::deserializeExtraParams", __LINE__,
                              u"Missing extra params (%d) for %d  tag id %d expected id %d", idCount, getPacketId(),
                              tag.tagNumber, m_bacnetEventInfo->getExpectedEventId());
        }
        return;
    }
    int contextTag = tag.tagNumber;
    const bool enclosed = tag.type == TagType::OpeningTag;
    if (enclosed) {
        BacnetTag::readHeader(stream);
        contextTag = -1;
    }
    const bool warnOfExtraData =
        m_bacnetEventInfo == nullptr || m_bacnetEventInfo->getId() != CorvaneUnknownBacnetEventInfo::kEventId;
    std::vector<VParamKey> rangeErrorKeys;
    std::vector<VParamKey> changedKeys;
    try {
        for (int index = 0; !stream.isEmpty(); ++index) {
            tag = CorvaneBacnetEventValues::peekTag(stream);
            if (tag.type == TagType::ClosingTag) {
                if (enclosed && tag.tagNumber == eventId) {
                    BacnetTag::readHeader(stream);
                }
                break;
            }
            if (contextTag != -1 && (!tag.contextSpecific || tag.tagNumber != contextTag)) {
                break;
            }
            if (index < idCount) {
                bool found = false;
                AbstractParam* param = getExtraParam(event, ids, index, found);
                if (found && param != nullptr) {
                    deserializeProperty(event, eventId, ids, index, stream, *param, rangeErrorKeys, changedKeys,
                                        contextTag);
                    continue;
                }
                if (found) {
                    VAssertDoAssertion(u"CorvaneBacnetEventPacker::deserializeExtraParams", __LINE__, "false");
                }
            } else if (warnOfExtraData) {
                logger().logVARGS(VLogger::Warn, u"CorvaneBacnetEventPacker::deserializeExtraParams", __LINE__,
                                  u"extra data for %d param %d expected size %d stream %d",
                                  m_bacnetEventInfo != nullptr ? m_bacnetEventInfo->getId() : 0, index, idCount,
                                  stream.getSize());
            }
            CorvaneBacnetEventValues::skipValue(stream);
        }
    } catch (...) {
        logger().logVARGS(VLogger::Error, u"CorvaneBacnetEventPacker::deserializeExtraParams", __LINE__,
                          u"Error deserializing event id %d expected tag no %d length %d", eventId, tag.tagNumber,
                          tag.lengthValueType);
        throw;
    }
}

AbstractParam* CorvaneBacnetEventPacker::getExtraParam(VEvent& event, const std::vector<std::uint32_t>& ids, int index,
                                                       bool& found) const {
    found = true;
    return event.getEditableParam(static_cast<std::uint16_t>(ids[static_cast<std::size_t>(index)] & 0xFFFFU));
}

void CorvaneBacnetEventPacker::deserializeProperty(VEvent& /*event*/, std::uint32_t /*eventId*/,
                                                   const std::vector<std::uint32_t>& /*ids*/, int /*index*/,
                                                   RecvStream& stream, AbstractParam& param,
                                                   std::vector<VParamKey>& rangeErrorKeys,
                                                   std::vector<VParamKey>& changedKeys, int contextTag) const {
    BacnetParamSerializer::deserializeParam(stream, param, 0, rangeErrorKeys, changedKeys, true, contextTag, nullptr);
}

// ---- categories -----------------------------------------------------------------------

void CorvaneBacnetEventPacker::addTypeCategory(VEvent& event) const {
    switch (event.getCategory()) {
    case EventCategory::None:
        EventPacker::addTypeCategory(event);
        return;
    case EventCategory::Alarm: {
        const auto* state = event.getParamAs<IntegerParam>(kEventStateParamId);
        if (state == nullptr) {
            VAssertDoAssertion(u"CorvaneBacnetEventPacker::addTypeCategory", __LINE__, "pParam != NULL");
            return;
        }
        if (state->isEmpty()) {
            return;
        }
        const int value = state->getValue();
        if (value >= kFirstDetailedAlarmState && value <= kLastDetailedAlarmState) {
            event.setDetailedCategory(static_cast<EventCategory::EventCategory>(value + kDetailedAlarmCategoryOffset));
        }
        return;
    }
    default:
        return;
    }
}
