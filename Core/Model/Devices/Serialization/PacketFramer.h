#pragma once

#include "Core/Model/Comms/Messages/FrameBuilder.h"

// Frames the packets of one message each (a PacketHdr with the message id) and gives
// its user a clean stream to build or read one packet in. A subclass owns the streams.
class PacketFramer : public FrameBuilder {
public:
    ~PacketFramer() override;

    // The command of the next packet in input, which is left as it is: 0 when input holds
    // fewer than 4 bytes (a length and a command). Uses the packet receive stream.
    virtual unsigned getNextCmd(const RecvStream& input);
    // The packet receive and send streams, as they stand.
    virtual RecvStream& getRecvStream() = 0;
    virtual SendStream& getSendStream() = 0;

    // The packet send stream, emptied: write one packet's payload into it, then addFrame
    // it with a PacketHdr of the packet's command.
    SendStream& provideSendStream();
    // The packet receive stream, emptied: the payload target of removeFrame.
    RecvStream& provideRecvStream();

protected:
    PacketFramer() = default;
    PacketFramer(const PacketFramer& other) = default;
    PacketFramer& operator=(const PacketFramer& other) = default;

    std::unique_ptr<VMessageHeader> createHeader() const override;
    std::unique_ptr<VMessageHeaderSerializer> createHeaderSerializer(const VMessageHeader& header) const override;
};
