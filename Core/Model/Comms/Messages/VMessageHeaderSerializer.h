#pragma once

#include "Utils/Model/Base/PooledObject.h"

class RecvStream;
class SendStream;
class VMessageHeader;

// Writes and reads one kind of message header for a frame builder. Serializers are
// small, stateless and made for each frame, so they come from the pooled allocator.
// Given a header of another kind, a serializer reports the broken precondition and
// does nothing (getStreamSize gives 0).
class VMessageHeaderSerializer : public PooledObject {
public:
    ~VMessageHeaderSerializer() override;

    // The number of bytes the header takes in a stream.
    virtual int getStreamSize(const VMessageHeader& header) const = 0;
    virtual void serializeHdr(const VMessageHeader& header, SendStream& stream) const = 0;
    // Reading past the end of the stream raises RecvStreamException from the stream.
    virtual void deserializeHdr(VMessageHeader& header, RecvStream& stream) const = 0;

protected:
    VMessageHeaderSerializer() = default;

public:
    VMessageHeaderSerializer(const VMessageHeaderSerializer&) = delete;
    VMessageHeaderSerializer& operator=(const VMessageHeaderSerializer&) = delete;
};
