#pragma once

#include "Core/Model/Comms/Messages/FrameBuilder.h"
#include "Core/Model/Comms/Streams/CommRecvStream.h"
#include "Core/Model/Comms/Streams/CommSendStream.h"

// Frames the records of event-log files with a PacketHdr. Its scratch streams are the
// network-order comms streams, so the record's command goes most significant byte first,
// as it came from the device; length and CRC follow the file stream's own order.
class EventFramer : public FrameBuilder {
public:
    EventFramer();
    ~EventFramer() override;

protected:
    std::unique_ptr<VMessageHeader> createHeader() const override;
    std::unique_ptr<VMessageHeaderSerializer> createHeaderSerializer(const VMessageHeader& header) const override;
    RecvStream& getTempRecvStream() override { return m_tempRecvStream; }
    SendStream& getTempSendStream() override { return m_tempSendStream; }

private:
    CommRecvStream m_tempRecvStream;
    CommSendStream m_tempSendStream;
};
