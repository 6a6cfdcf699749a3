#include "Core/Model/Comms/BACnet/CorvaneBacnetEventRecord.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Streams/RecvStream.h"

#include <cstdint>
#include <vector>

void CorvaneBacnetEventRecordHeader::read(RecvStream& stream) {
    using namespace BacnetSerialization;
    sequenceNumber = decodeApplicationUnsigned(stream);
    sequenceNumberRead = true;
    date = decodeApplicationDate(stream);
    timeOfDay = decodeApplicationTime(stream);
    objectId = decodeApplicationObjectId(stream);
    eventId = decodeApplicationEnumerated(stream);
}

namespace CorvaneBacnetEventValues {

namespace {

// The data octets behind a general tag; the tag has checked that they are all there.
void skipData(RecvStream& stream, const BacnetTagHeader& tag) {
    const bool valueInTag = !tag.contextSpecific && tag.tagNumber == BacnetSerialization::kBooleanTag;
    if (!valueInTag && tag.lengthValueType > 0) {
        stream.skipData(static_cast<std::int32_t>(tag.lengthValueType));
    }
}

}  // namespace

void skipValue(RecvStream& stream) {
    const BacnetTagHeader first = BacnetTag::readHeader(stream);
    switch (first.type) {
    case TagType::GeneralTag:
        skipData(stream, first);
        return;
    case TagType::ClosingTag:
        ORV_THROW(BacnetEncodingException());
    case TagType::OpeningTag:
        break;
    }
    // The numbers of the constructed values still open, innermost last. Each pass reads
    // one tag, so a stream of nothing but opening tags ends in RecvStreamException.
    std::vector<std::uint8_t> open{first.tagNumber};
    while (!open.empty()) {
        const BacnetTagHeader tag = BacnetTag::readHeader(stream);
        switch (tag.type) {
        case TagType::GeneralTag:
            skipData(stream, tag);
            break;
        case TagType::OpeningTag:
            open.push_back(tag.tagNumber);
            break;
        case TagType::ClosingTag:
            if (tag.tagNumber != open.back()) {
                ORV_THROW(BacnetEncodingException());
            }
            open.pop_back();
            break;
        }
    }
}

}  // namespace CorvaneBacnetEventValues
