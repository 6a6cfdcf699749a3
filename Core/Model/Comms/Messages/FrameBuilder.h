#pragma once

#include "Utils/Model/Streams/VStream.h"

#include <memory>

class RecvStream;
class SendStream;
class VMessageHeader;
class VMessageHeaderSerializer;

// Puts a header around a message body to make a frame, and takes a frame apart into its
// header and body. A concrete builder chooses the kind of header, its serializer and the
// scratch streams; the frame layout is written once, here.
//
// The stream form: a 16-bit length (header + body + 2), the header, the body and a CRC-16
// (initial value 0xFFFF) over header and body. The length and the CRC go in the byte
// order of the output (input) stream, the header in that of the builder's scratch stream.
// The byte-vector form has no length field, and its CRC-16 is appended most significant
// byte first.
//
// Copying a builder copies nothing: its scratch streams belong to the builder.
class FrameBuilder {
public:
    // Bytes a stream frame adds besides its header: the length field and the CRC.
    static constexpr int lengthFieldSize = 2;
    static constexpr int checkFieldSize = 2;

    virtual ~FrameBuilder();

    // Takes the next frame from input and moves its body into payload (emptied first).
    // No header comes back (nullptr) when the length is below 2 or more than input holds
    // (only the length field is consumed then), or when the header does not fit the
    // length or the CRC differs (the whole frame is consumed then, and payload is empty).
    // Fewer than 2 bytes in input raise RecvStreamException from the stream.
    virtual std::unique_ptr<VMessageHeader> removeFrame(RecvStream& payload, RecvStream& input);
    // The byte-vector form: frame holds header, body and CRC; on success it is left
    // holding the body. On failure (nullptr) it is unchanged.
    virtual std::unique_ptr<VMessageHeader> removeFrame(StreamBytes& frame);
    // Appends one frame of header and payload to output; payload is unchanged. Raises
    // FrameSizeException, writing nothing, when the frame would not fit the length field.
    virtual void addFrame(SendStream& payload, const VMessageHeader& header, SendStream& output);
    // The byte-vector form: payload becomes header, payload and CRC. Raises
    // FrameSizeException, changing nothing, for a payload over getMaxMessagePayload.
    virtual void addFrame(StreamBytes& payload, const VMessageHeader& header);
    // The largest body a frame of this builder carries.
    virtual int getMaxMessagePayload() const;

protected:
    FrameBuilder() = default;
    FrameBuilder(const FrameBuilder& /*other*/) {}
    FrameBuilder& operator=(const FrameBuilder& /*other*/) { return *this; }

    // A new, empty header of this builder's kind.
    virtual std::unique_ptr<VMessageHeader> createHeader() const = 0;
    // createHeader, then its serializer reads it from the stream (RecvStreamException
    // when the stream ends first).
    virtual std::unique_ptr<VMessageHeader> createHeaderFromStream(RecvStream& stream);
    virtual std::unique_ptr<VMessageHeaderSerializer> createHeaderSerializer(const VMessageHeader& header) const = 0;
    virtual RecvStream& getTempRecvStream() = 0;
    virtual SendStream& getTempSendStream() = 0;

private:
    // Serializes the header into the scratch send stream, emptied first, and checks it
    // came out as long as its serializer says.
    SendStream& serializeHeader(const VMessageHeader& header);
};
