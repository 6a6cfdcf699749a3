// Frames of configuration streams, device blocks and event-log files: the input is a
// byte choosing the frame builder (packet, device, logical or event frames) and the form
// (a stream of framed messages, or one frame in a byte vector), then the bytes.
//
// Besides the sanitizers it checks the builders' rules: taking a frame consumes at least
// its length field and never more than the input holds, a frame that yields no header
// leaves no payload (and a refused byte vector unchanged), peeking the next command
// consumes nothing and names the command of a packet that then comes apart, and what is
// accepted frames again into the same bytes. Packet and event frames must give back
// exactly the input's bytes; device and logical headers read some fields more leniently
// than they write them (a stray zero unit in the abbreviation, address bits no level
// uses), so for them the rebuilt frame must come apart into the same header and payload
// and frame again into itself.
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Comms/Messages/FrameBuilder.h"
#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/EventFramer.h"
#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cstring>
#include <memory>

namespace {

using orv::fuzz::require;

// An address read from outside may carry levels no address has; the stream form reports
// and clears it, which is expected here. A report from the frame code itself is a fault.
void checkReport(const char16_t* function, std::int32_t, const char*, const char16_t*) {
    const std::u16string_view name(function == nullptr ? u"" : function);
    require(name.find(u"Frame") == std::u16string_view::npos, "the frame code reported a broken precondition");
}

StreamBytes unreadBytes(const VStream& stream) {
    const std::uint8_t* data = stream.getRawDataPtr();
    return data == nullptr ? StreamBytes() : StreamBytes(data, data + stream.getSize());
}

bool sameHeader(const VMessageHeader& a, const VMessageHeader& b) {
    // Compared by their text, which names the levels present only: an address read from
    // outside may hold values in levels it does not have, which are not written again.
    if (a.getCommand() != b.getCommand() ||
        a.getAddress().toSerializationString() != b.getAddress().toSerializationString()) {
        return false;
    }
    const auto* deviceA = dynamic_cast<const DeviceFrameHeader*>(&a);
    const auto* deviceB = dynamic_cast<const DeviceFrameHeader*>(&b);
    if ((deviceA == nullptr) != (deviceB == nullptr)) {
        return false;
    }
    if (deviceA != nullptr && !(deviceA->getDeviceTypeAndVersion() == deviceB->getDeviceTypeAndVersion())) {
        return false;
    }
    const auto* logicalA = dynamic_cast<const LogicalFrameHeader*>(&a);
    const auto* logicalB = dynamic_cast<const LogicalFrameHeader*>(&b);
    if ((logicalA == nullptr) != (logicalB == nullptr)) {
        return false;
    }
    return logicalA == nullptr || logicalA->getParentSiteAbbrev() == logicalB->getParentSiteAbbrev();
}

StreamBytes frameOf(FrameBuilder& builder, const StreamBytes& payloadBytes, const VMessageHeader& header) {
    SendStream payload;
    payload.appendData(payloadBytes);
    SendStream output;
    builder.addFrame(payload, header, output);
    require(payload.getSize() == static_cast<std::int32_t>(payloadBytes.size()), "addFrame took the payload");
    return unreadBytes(output);
}

// A frame that came apart into header and payload and was built again as rebuilt.
void checkRebuilt(FrameBuilder& builder, bool exact, const StreamBytes& original, const VMessageHeader& header,
                  const StreamBytes& payload, const StreamBytes& rebuilt) {
    if (exact) {
        require(rebuilt == original, "an accepted frame does not frame again into the same bytes");
        return;
    }
    RecvStream input(rebuilt);
    RecvStream payloadAgain;
    const std::unique_ptr<VMessageHeader> again = builder.removeFrame(payloadAgain, input);
    require(again != nullptr && input.isEmpty(), "a rebuilt frame does not come apart");
    require(sameHeader(header, *again), "a rebuilt frame gives another header");
    require(unreadBytes(payloadAgain) == payload, "a rebuilt frame gives another payload");
    require(frameOf(builder, payload, *again) == rebuilt, "a rebuilt frame does not frame into itself");
}

void takeStreamApart(FrameBuilder& builder, PacketFramer* packetFramer, bool exact, const StreamBytes& bytes) {
    RecvStream input(bytes);
    RecvStream payload;
    while (input.getSize() >= 2) {
        const StreamBytes before = unreadBytes(input);
        unsigned nextCommand = 0;
        if (packetFramer != nullptr) {
            nextCommand = packetFramer->getNextCmd(input);
            require(unreadBytes(input) == before, "getNextCmd consumed bytes");
        }
        payload.appendData(StreamBytes{0x99});
        const std::unique_ptr<VMessageHeader> header = builder.removeFrame(payload, input);
        const auto consumed = static_cast<std::size_t>(static_cast<std::int32_t>(before.size()) - input.getSize());
        require(consumed >= 2 && consumed <= before.size(), "removeFrame consumed too little or too much");
        if (header == nullptr) {
            require(payload.isEmpty(), "a refused frame left a payload");
            continue;
        }
        require(packetFramer == nullptr || nextCommand == header->getCommand(), "getNextCmd named another command");
        const StreamBytes frame(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(consumed));
        const StreamBytes payloadBytes = unreadBytes(payload);
        checkRebuilt(builder, exact, frame, *header, payloadBytes, frameOf(builder, payloadBytes, *header));
        payload.clear();
    }
    if (input.getSize() == 1) {
        try {
            builder.removeFrame(payload, input);
            require(false, "removeFrame read a length from one byte");
        } catch (const RecvStreamException&) {
            require(input.getSize() == 1, "a failed length read consumed its byte");
        }
    }
}

void takeVectorApart(FrameBuilder& builder, bool exact, const StreamBytes& bytes) {
    StreamBytes frame = bytes;
    const std::unique_ptr<VMessageHeader> header = builder.removeFrame(frame);
    if (header == nullptr) {
        require(frame == bytes, "a refused byte-vector frame was changed");
        return;
    }
    const StreamBytes payload = frame;
    builder.addFrame(frame, *header);
    if (exact) {
        require(frame == bytes, "an accepted byte-vector frame does not frame again into the same bytes");
        return;
    }
    StreamBytes again = frame;
    const std::unique_ptr<VMessageHeader> headerAgain = builder.removeFrame(again);
    require(headerAgain != nullptr && sameHeader(*header, *headerAgain) && again == payload,
            "a rebuilt byte-vector frame does not come apart the same");
    builder.addFrame(again, *headerAgain);
    require(again == frame, "a rebuilt byte-vector frame does not frame into itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AssertionHandler installed = installAssertionHandler(checkReport);
    (void)installed;
    orv::fuzz::InputReader reader(data, size);
    const std::uint8_t choice = reader.byte();
    const auto rest = reader.rest();
    const StreamBytes bytes(rest.begin(), rest.end());

    SimplePacketFramer packetFramer;
    EventFramer eventFramer;
    DeviceFrameBuilder deviceBuilder;
    LogicalFrameBuilder logicalBuilder;
    FrameBuilder* builders[] = {&packetFramer, &deviceBuilder, &logicalBuilder, &eventFramer};
    const int kind = choice & 0x03;
    FrameBuilder& builder = *builders[kind];
    const bool exact = kind == 0 || kind == 3;
    if ((choice & 0x04) == 0) {
        takeStreamApart(builder, kind == 0 ? &packetFramer : nullptr, exact, bytes);
    } else {
        takeVectorApart(builder, exact, bytes);
    }
    return 0;
}
