// BACnet event records as a device's event log hands them over, one after another, read
// by CorvaneBacnetEventPacker::createEvent with the packers of a small family registered:
// event ids 1 and 2 take a count and a flag as extra values, 3 takes none; any other id
// goes to the unknown-event packer. The input is the records.
//
// Besides the sanitizers it checks: a record that fails gives no event, leaves the stream
// at the start of the record, and reports its numbers only when the record opens with a
// sequence number (the very one it opens with); an event keeps exactly the octets the
// stream moved past, under a packet id of a registered packer, and those octets read
// again on their own give the same event: the same octets, number, time and category
// (unless a fixed-size header value's tag claims more octets than the value takes, which
// the octets alone cannot hold).
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventPacker.h"
#include "Core/Model/Comms/BACnet/tests/CorvaneBacnetEventTestTypes.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t kOffset = 1000;

void ignoreReport(const char16_t*, std::int32_t, const char*, const char16_t*) {}

class Family {
public:
    Family() {
        installAssertionHandler(ignoreReport);
        VLogger::getLogger(u"BACnet.MessagePacker")->setLevel(VLogger::Off);
        const std::vector<std::uint32_t> extras{TestBacnetEventInfo::kCountParamId, TestBacnetEventInfo::kFlagParamId};
        add(1, extras, EventCategory::Alarm);
        add(2, extras, EventCategory::Advisory);
        add(3, {}, EventCategory::Alarm);
    }

private:
    static void add(int eventId, std::vector<std::uint32_t> extras, EventCategory::EventCategory category) {
        MessagePackerRegistry::getRegistry().add(std::make_unique<CorvaneBacnetEventPacker>(
            kOffset + eventId, kOffset, u"Event",
            std::make_unique<TestBacnetEventInfo>(eventId, std::move(extras), category)));
    }

    ScopedStringTable m_texts{makeBacnetEventTexts()};
};

bool isRegisteredPacket(std::uint16_t packetId) {
    return packetId == CorvaneBacnetEventPacker::kUnknownEventPacketId ||
           (packetId > kOffset && packetId <= kOffset + 3);
}

// The sequence number the record opens with, when it opens with one.
std::optional<std::uint32_t> openingSequenceNumber(const std::uint8_t* data, std::size_t size) {
    RecvStream in(StreamBytes(data, data + size));
    try {
        return BacnetSerialization::decodeApplicationUnsigned(in);
    } catch (const BacnetEncodingException&) {
    } catch (const RecvStreamException&) {
    }
    return std::nullopt;
}

// Whether a date, time or object identifier of the record's header has a tag that claims
// another length than its 4 octets. Such values are read whatever the tag says, so the
// record takes fewer octets than the tag claims, and its octets alone no longer hold
// what the tag claims: the tag is then refused. `data` holds the record and what followed
// it when it was read.
bool headerClaimsOtherLengths(const std::uint8_t* data, std::size_t size) {
    RecvStream in(StreamBytes(data, data + size));
    for (int value = 0; value < 5; ++value) {
        const BacnetTagHeader tag = BacnetTag::readHeader(in);
        const bool fixedSize = tag.tagNumber == BacnetSerialization::kDateTag ||
                               tag.tagNumber == BacnetSerialization::kTimeTag ||
                               tag.tagNumber == BacnetSerialization::kObjectIdTag;
        if (fixedSize && tag.lengthValueType != 4) {
            return true;
        }
        in.skipData(static_cast<std::int32_t>(fixedSize ? 4 : tag.lengthValueType));
    }
    return false;
}

void checkReadAgain(const VEvent& event, const std::uint8_t* record, std::size_t available) {
    RecvStream again(event.getSerialData());
    const std::unique_ptr<VEvent> copy = CorvaneBacnetEventPacker::createEvent(again, kOffset, nullptr, nullptr);
    if (copy == nullptr) {
        orv::fuzz::require(headerClaimsOtherLengths(record, available), "a record's own octets do not read again");
        return;
    }
    orv::fuzz::require(again.isEmpty(), "a record's own octets read again leave octets behind");
    orv::fuzz::require(copy->getSerialData() == event.getSerialData() && copy->getPacketId() == event.getPacketId(),
                       "a record's own octets read again give other octets or another packer");
    orv::fuzz::require(copy->getSequenceNumber() == event.getSequenceNumber() &&
                           copy->getTimeStamp() == event.getTimeStamp() &&
                           copy->getCategory() == event.getCategory() &&
                           copy->getDetailedCategory() == event.getDetailedCategory(),
                       "a record's own octets read again give another event");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Family family;
    RecvStream in(StreamBytes(data, data + size));
    while (!in.isEmpty()) {
        const auto before = static_cast<std::size_t>(in.getSize());
        const std::uint8_t* start = data + (size - before);
        std::uint32_t sequenceNumber = 0xDEADBEEF;
        std::uint16_t eventId = 0xBEEF;
        const std::unique_ptr<VEvent> event = CorvaneBacnetEventPacker::createEvent(in, kOffset, &sequenceNumber, &eventId);
        if (event == nullptr) {
            orv::fuzz::require(static_cast<std::size_t>(in.getSize()) == before,
                               "a failed record moved the stream");
            const std::optional<std::uint32_t> opening = openingSequenceNumber(start, before);
            const bool reported = sequenceNumber != 0xDEADBEEF || eventId != 0xBEEF;
            orv::fuzz::require(reported == opening.has_value() || (opening == 0xDEADBEEF && eventId == 0xBEEF),
                               "a failed record reports numbers it did not read, or hides the ones it read");
            orv::fuzz::require(!reported || sequenceNumber == opening, "a failed record reports another number");
            return 0;
        }
        const std::size_t taken = before - static_cast<std::size_t>(in.getSize());
        orv::fuzz::require(taken > 0 && event->getSerialData() == std::vector<std::uint8_t>(start, start + taken),
                           "an event keeps other octets than its record took");
        orv::fuzz::require(isRegisteredPacket(event->getPacketId()), "an event names a packer that is not registered");
        checkReadAgain(*event, start, before);
    }
    return 0;
}
