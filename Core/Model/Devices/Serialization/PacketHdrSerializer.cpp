#include "Core/Model/Devices/Serialization/PacketHdrSerializer.h"

#include "Core/Model/Devices/Serialization/HeaderKindCheck.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

namespace {
constexpr int packetHdrSize = 2;
}  // namespace

PacketHdrSerializer::~PacketHdrSerializer() = default;

int PacketHdrSerializer::getStreamSize(const VMessageHeader& header) const {
    return headerOfKind<PacketHdr>(header, u"PacketHdrSerializer::getStreamSize", __LINE__) != nullptr ? packetHdrSize
                                                                                                        : 0;
}

void PacketHdrSerializer::serializeHdr(const VMessageHeader& header, SendStream& stream) const {
    if (headerOfKind<PacketHdr>(header, u"PacketHdrSerializer::serializeHdr", __LINE__) != nullptr) {
        stream << header.getCommand();
    }
}

void PacketHdrSerializer::deserializeHdr(VMessageHeader& header, RecvStream& stream) const {
    if (headerOfKind<PacketHdr>(header, u"PacketHdrSerializer::deserializeHdr", __LINE__) != nullptr) {
        // Too few bytes raise RecvStreamException from the stream, which a frame
        // builder's caller expects of outside input; nothing else to report.
        std::uint16_t command = 0;
        stream >> command;
        header.setCommand(command);
    }
}
