#pragma once

#include "Core/Model/Comms/BACnet/BacnetObjectId.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"

#include <cstdint>

class RecvStream;

// The five application-tagged values that open every record of a detector's BACnet event
// log: sequence number, date, time of day, the object that raised the event and the event
// id. Optional extra values may follow them (read by the event packer of the event id).
struct CorvaneBacnetEventRecordHeader {
    std::uint32_t sequenceNumber = 0;
    DateOnlyType date;
    // To the hundredth of a second, as the record carries it.
    TimeType timeOfDay;
    BacnetObjectId objectId;
    std::uint32_t eventId = 0;
    // Set as soon as the sequence number is read, so that a record that fails further on
    // can still be named by it.
    bool sequenceNumberRead = false;

    // Reads the five values in order. A bad encoding raises BacnetEncodingException, and so
    // does a record cut inside a value (its tag claims more octets than are left); one cut
    // between values raises RecvStreamException. The values read before stay set.
    void read(RecvStream& stream);

private:
    // Reads the header when every value is in its usual short form; false, with nothing
    // consumed, otherwise.
    bool readShortForms(RecvStream& stream);
};

namespace CorvaneBacnetEventValues {

// The tag at the front of the stream, left unread: BacnetTag::peekHeader.
inline BacnetTagHeader peekTag(RecvStream& stream) { return BacnetTag::peekHeader(stream); }

// Consumes one BACnet value whatever its kind: its tag and the data behind it. An
// application boolean carries its value in the tag and has no data; a constructed value
// (an opening tag) runs to its own closing tag, across any values and constructed values
// nested inside. A closing tag where a value should begin, or one that closes another
// number than the innermost opening tag, raises BacnetEncodingException; running out of
// octets raises RecvStreamException.
void skipValue(RecvStream& stream);

}  // namespace CorvaneBacnetEventValues
