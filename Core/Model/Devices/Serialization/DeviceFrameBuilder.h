#pragma once

#include "Core/Model/Comms/Messages/FrameBuilder.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

// Frames the block of one device in a configuration stream with a DeviceFrameHeader.
class DeviceFrameBuilder : public FrameBuilder {
public:
    DeviceFrameBuilder();
    ~DeviceFrameBuilder() override;

    // Empties both scratch streams.
    void clear();

protected:
    std::unique_ptr<VMessageHeader> createHeader() const override;
    std::unique_ptr<VMessageHeaderSerializer> createHeaderSerializer(const VMessageHeader& header) const override;
    RecvStream& getTempRecvStream() override { return m_tempRecvStream; }
    SendStream& getTempSendStream() override { return m_tempSendStream; }

private:
    RecvStream m_tempRecvStream;
    SendStream m_tempSendStream;
};
