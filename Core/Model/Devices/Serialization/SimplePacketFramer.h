#pragma once

#include "Core/Model/Devices/Serialization/PacketFramer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

// A packet framer with streams of its own: the packet streams its user builds and reads
// packets in, and the scratch streams of the frame layout.
class SimplePacketFramer : public PacketFramer {
public:
    SimplePacketFramer();
    ~SimplePacketFramer() override;

    RecvStream& getRecvStream() override { return m_packetRecvStream; }
    SendStream& getSendStream() override { return m_packetSendStream; }

protected:
    RecvStream& getTempRecvStream() override { return m_tempRecvStream; }
    SendStream& getTempSendStream() override { return m_tempSendStream; }

private:
    RecvStream m_packetRecvStream;
    SendStream m_packetSendStream;
    RecvStream m_tempRecvStream;
    SendStream m_tempSendStream;
};
