#include "Core/Model/Comms/Messages/FrameBuilder.h"

#include "Core/Model/Comms/Messages/FrameSizeException.h"
#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Core/Model/Comms/Messages/VMessageHeaderSerializer.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Checksums/CRC16Calculator.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint16_t crcInitialValue = 0xFFFF;
constexpr std::int64_t largestLength = std::numeric_limits<std::uint16_t>::max();

std::uint16_t crcOf(const VStream& stream, std::uint16_t initial) {
    return CRC16Calculator::calculate(stream.getSize(), stream.getRawDataPtr(), initial);
}

// Copies the next n unread bytes of from straight from its buffer: the stream copies and
// transfers hand their bytes over in a new shared vector each, which costs a frame more
// than all the rest of its work.
void appendUnread(VStream& to, const VStream& from, std::int32_t n) {
    if (n > 0) {
        to.appendData(from.getRawDataPtr(), static_cast<std::uint32_t>(n));
    }
}

void moveUnread(VStream& to, VStream& from, std::int32_t n) {
    appendUnread(to, from, n);
    from.skipData(n);
}

}  // namespace

FrameBuilder::~FrameBuilder() = default;

int FrameBuilder::getMaxMessagePayload() const {
    return 0xFFFFFF;
}

std::unique_ptr<VMessageHeader> FrameBuilder::createHeaderFromStream(RecvStream& stream) {
    std::unique_ptr<VMessageHeader> header = createHeader();
    const std::unique_ptr<VMessageHeaderSerializer> serializer = createHeaderSerializer(*header);
    serializer->deserializeHdr(*header, stream);
    return header;
}

SendStream& FrameBuilder::serializeHeader(const VMessageHeader& header) {
    SendStream& headerStream = getTempSendStream();
    headerStream.clear();
    const std::unique_ptr<VMessageHeaderSerializer> serializer = createHeaderSerializer(header);
    serializer->serializeHdr(header, headerStream);
    // The frame is built from the bytes actually written, so a serializer that
    // miscounts cannot make a frame whose length lies; it is still a fault to report.
    if (headerStream.getSize() != serializer->getStreamSize(header)) {
        VAssertDoAssertion(u"FrameBuilder::addFrame", __LINE__,
                           "headerStream.getSize() == pSer->getStreamSize( hdr )");
    }
    return headerStream;
}

void FrameBuilder::addFrame(SendStream& payload, const VMessageHeader& header, SendStream& output) {
    const std::int64_t payloadSize = payload.getSize();
    SendStream& headerStream = serializeHeader(header);
    const std::int64_t headerSize = headerStream.getSize();
    const std::int64_t largestPayload =
        std::min<std::int64_t>(largestLength - headerSize - checkFieldSize, getMaxMessagePayload());
    if (payloadSize > largestPayload) {
        headerStream.clear();
        ORV_THROW(FrameSizeException(payloadSize, largestPayload));
    }
    const auto length = static_cast<std::uint16_t>(headerSize + payloadSize + checkFieldSize);
    const std::uint16_t crc = crcOf(payload, crcOf(headerStream, crcInitialValue));

    output << length;
    const std::int32_t startPos = output.getSize();
    appendUnread(output, headerStream, headerStream.getSize());
    appendUnread(output, payload, payload.getSize());
    output << crc;
    headerStream.clear();
    if (output.getSize() - startPos != length) {
        VAssertDoAssertion(u"FrameBuilder::addFrame", __LINE__, "outputStream.getSize() - startPos == size");
    }
}

void FrameBuilder::addFrame(StreamBytes& payload, const VMessageHeader& header) {
    const std::int64_t payloadSize = static_cast<std::int64_t>(payload.size());
    if (payloadSize > getMaxMessagePayload()) {
        ORV_THROW(FrameSizeException(payloadSize, getMaxMessagePayload()));
    }
    SendStream& headerStream = serializeHeader(header);
    const std::uint16_t crc = CRC16Calculator::calculate(payload, crcOf(headerStream, crcInitialValue));

    StreamBytes frame;
    frame.reserve(static_cast<std::size_t>(headerStream.getSize()) + payload.size() + checkFieldSize);
    frame.assign(headerStream.getRawDataPtr(), headerStream.getRawDataPtr() + headerStream.getSize());
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    headerStream.clear();
    payload.swap(frame);
}

std::unique_ptr<VMessageHeader> FrameBuilder::removeFrame(RecvStream& payload, RecvStream& input) {
    payload.clear();
    std::uint16_t length = 0;
    input >> length;
    if (length < checkFieldSize || length > input.getSize()) {
        return nullptr;
    }
    // Header and body are taken out of the input first, so that a header that claims more
    // bytes than the length allows runs into the end of its own frame, never into the CRC
    // or the next frame; the CRC then always has its 2 bytes.
    const std::uint16_t expectedCrc =
        CRC16Calculator::calculate(length - checkFieldSize, input.getRawDataPtr(), crcInitialValue);
    RecvStream& frameStream = getTempRecvStream();
    frameStream.clear();
    moveUnread(frameStream, input, length - checkFieldSize);
    std::uint16_t crc = 0;
    input >> crc;

    std::unique_ptr<VMessageHeader> header;
    try {
        header = createHeaderFromStream(frameStream);
    } catch (const RecvStreamException&) {
        frameStream.clear();
        return nullptr;
    }
    if (crc != expectedCrc) {
        frameStream.clear();
        return nullptr;
    }
    moveUnread(payload, frameStream, frameStream.getSize());
    return header;
}

std::unique_ptr<VMessageHeader> FrameBuilder::removeFrame(StreamBytes& frame) {
    if (frame.size() < checkFieldSize) {
        return nullptr;
    }
    const std::size_t bodyEnd = frame.size() - checkFieldSize;
    const auto crc = static_cast<std::uint16_t>((frame[bodyEnd] << 8) | frame[bodyEnd + 1]);
    if (crc != CRC16Calculator::calculate(static_cast<std::int32_t>(bodyEnd), frame.data(), crcInitialValue)) {
        return nullptr;
    }
    RecvStream& frameStream = getTempRecvStream();
    frameStream.clear();
    frameStream.appendData(frame.data(), static_cast<std::uint32_t>(bodyEnd));
    std::unique_ptr<VMessageHeader> header;
    try {
        header = createHeaderFromStream(frameStream);
    } catch (const RecvStreamException&) {
        frameStream.clear();
        return nullptr;
    }
    const std::uint8_t* body = frameStream.getRawDataPtr();
    frame.assign(body, body + frameStream.getSize());
    frameStream.clear();
    return header;
}
