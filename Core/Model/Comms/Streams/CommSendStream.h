#pragma once

#include "Utils/Model/Streams/SendStream.h"

// The send stream of device data: every value of more than one byte goes out most
// significant byte first. Byte blocks (appendData, copies of other streams) keep their
// order; only typed values are turned round.
class CommSendStream : public SendStream {
public:
    CommSendStream();
    // Owns a new buffer holding a copy of the next n unread bytes of other (all when -1).
    CommSendStream(const RecvStream& other, std::int32_t n);
    CommSendStream(VStream* delegate, bool owns);
    ~CommSendStream() override;

    std::unique_ptr<SendStream> clone() const override;
    void appendPrimitive(const void* value, std::int32_t size) override;
};
