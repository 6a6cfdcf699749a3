#include "Core/Model/Devices/Serialization/PacketFramer.h"

#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/PacketHdrSerializer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

namespace {
// A length and a command: all that telling the next command takes.
constexpr std::int32_t lengthAndCommandSize = 4;
}  // namespace

PacketFramer::~PacketFramer() = default;

unsigned PacketFramer::getNextCmd(const RecvStream& input) {
    if (input.getSize() < lengthAndCommandSize) {
        return 0;
    }
    // Read from a copy in the packet stream, so that the input keeps its bytes and the
    // values come in the packet stream's byte order, as removeFrame would read them.
    RecvStream& packet = getRecvStream();
    packet.clear();
    packet.appendStream(input, lengthAndCommandSize);
    std::uint16_t length = 0;
    std::uint16_t command = 0;
    packet >> length >> command;
    return command;
}

SendStream& PacketFramer::provideSendStream() {
    SendStream& stream = getSendStream();
    stream.clear();
    return stream;
}

RecvStream& PacketFramer::provideRecvStream() {
    RecvStream& stream = getRecvStream();
    stream.clear();
    return stream;
}

std::unique_ptr<VMessageHeader> PacketFramer::createHeader() const {
    return std::make_unique<PacketHdr>(0);
}

std::unique_ptr<VMessageHeaderSerializer> PacketFramer::createHeaderSerializer(
    const VMessageHeader& /*header*/) const {
    return std::make_unique<PacketHdrSerializer>();
}
