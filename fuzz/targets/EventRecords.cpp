// Event records and extended configuration packets. The first byte chooses:
// - even: the rest is a run of event records read one after another by the sample event
//   packer (Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h:
//   sequence number, time stamp, level, device number, trouble number). Every call gives an
//   event and never an exception; the event keeps exactly the bytes its record took, a
//   record read whole takes the whole record, and the event's address is its address
//   parameter's. Reading stops when a record takes nothing.
// - odd: the rest is packets, each a length byte and that many bytes, read by the
//   extended configuration packer into a detector. A packet that reads whole with the
//   detector's number builds again into the same two bytes.
// A broken precondition reported by the event or packer code is a fault: nothing read
// from outside may break one.
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/MessagePacker/BadParamsException.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"

#include <memory>
#include <string_view>

namespace {

using orv::fuzz::require;
using namespace event_records;

void checkReport(const char16_t* function, std::int32_t, const char*, const char16_t*) {
    const std::u16string_view name(function == nullptr ? u"" : function);
    for (const std::u16string_view own : {u"EventPacker", u"VEvent", u"ExtendedConfig", u"EventParamRegistry"}) {
        require(name.find(own) == std::u16string_view::npos, "the event code reported a broken precondition");
    }
}

StreamBytes unread(const RecvStream& stream) {
    const std::uint8_t* data = stream.getRawDataPtr();
    return data == nullptr ? StreamBytes() : StreamBytes(data, data + stream.getSize());
}

void readEventRecords(const StreamBytes& bytes) {
    static const SampleEventPacker packer;
    constexpr std::size_t kRecordSize = 13;
    RecvStream stream(bytes);
    while (!stream.isEmpty()) {
        const StreamBytes before = unread(stream);
        bool ok = false;
        std::unique_ptr<VEvent> event;
        try {
            event = packer.createEvent(stream, ok, nullptr);
        } catch (...) {
            require(false, "createEvent let an exception out");
        }
        require(event != nullptr, "createEvent gave no event");
        const std::size_t taken = before.size() - static_cast<std::size_t>(stream.getSize());
        const StreamBytes& record = event->getSerialData();
        require(record.size() == taken, "the event's record is not the bytes taken");
        require(std::equal(record.begin(), record.end(), before.begin()), "the event's record differs from the input");
        require(!ok || taken == kRecordSize, "a record read whole took another size");
        require(taken == 0 || event->getPacketId() == kSamplePacketId, "the record came without its packet id");
        const auto* address = dynamic_cast<const BaseAddressParam*>(event->getParam(TQKR::EventAddress));
        require(address != nullptr && address->getAddress().isIdentical(event->getAddress()),
                "the event's address is not its address parameter's");
        require(!event->getStringParam(TQKR::EventMessage).empty(), "the event has no message");
        if (taken == 0) {
            break;
        }
    }
}

void readConfigPackets(orv::fuzz::InputReader& reader) {
    static const std::unique_ptr<ExtendedConfigMsgPacker> packer = makeDetectorConfigPacker();
    static const TestElementClassInfo detectorClass(kDetectorType);
    const std::unique_ptr<FireSystemElement> detector = detectorClass.createElement();
    while (!reader.empty()) {
        const auto packet = reader.take(reader.byte());
        const StreamBytes bytes(packet.begin(), packet.end());
        RecvStream stream(bytes);
        bool readWhole = true;
        try {
            packer->receiveAndExtract(stream, *detector);
        } catch (const RecvStreamException&) {
            readWhole = false;
        } catch (const BadParamsException&) {
            readWhole = false;
        }
        if (!readWhole || bytes.size() < 2 || bytes[0] != kSensitivityNumber) {
            continue;
        }
        VParamKey key(kSensitivityId);
        SendStream out;
        packer->buildAndSendParameter(0, out, detector->getParam(kSensitivityId), key, false, *detector);
        StreamBytes again;
        out.flushTo(again);
        require(again == StreamBytes(bytes.begin(), bytes.begin() + 2), "a configuration value did not build back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AssertionHandler installed = installAssertionHandler(checkReport);
    (void)installed;
    orv::fuzz::InputReader reader(data, size);
    const std::uint8_t choice = reader.byte();
    if (choice % 2 == 0) {
        const auto rest = reader.rest();
        readEventRecords(StreamBytes(rest.begin(), rest.end()));
    } else {
        readConfigPackets(reader);
    }
    return 0;
}
