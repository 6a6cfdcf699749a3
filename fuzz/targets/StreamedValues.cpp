// The values that parameter objects read from device streams beside the plain numbers:
// addresses (the stream form and the full form with the network byte), serial numbers,
// index-and-text and index-and-colour pairs. The input is a run of kind bytes, each
// followed by the bytes its value reads from one receive stream, until the stream ends
// or refuses a value. Besides the sanitizers it checks that an address read has its
// levels in range, and that every value read is written, read back and written again
// the same (an address also through its text form; in the stream form, which has no
// network byte, as much of it as that form carries).
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/IndexAndColour.h"
#include "Utils/Model/VParam/Kinds/IndexAndString.h"
#include "Utils/Model/VParam/Kinds/SerialNumber.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <functional>

namespace {

enum Kind : std::uint8_t { address, fullAddress, serialNumber, indexAndString, indexAndColour, kindCount };

StreamBytes bytesOf(SendStream& out) {
    StreamBytes bytes;
    out.flushTo(bytes);
    return bytes;
}

// Writes a value read, reads the written bytes back and writes that again: the two reads
// must agree and the two writes be the same bytes, all of them read.
template <class Value>
void requireRoundTrip(const Value& value, const std::function<void(SendStream&, const Value&)>& write,
                      const std::function<void(RecvStream&, Value&)>& read,
                      const std::function<bool(const Value&, const Value&)>& same, const char* what) {
    try {
        SendStream out;
        write(out, value);
        const StreamBytes written = bytesOf(out);
        RecvStream in(written);
        Value again;
        read(in, again);
        orv::fuzz::require(in.isEmpty() && same(value, again), what);
        SendStream rewrite;
        write(rewrite, again);
        orv::fuzz::require(bytesOf(rewrite) == written, what);
    } catch (const BaseException&) {
        orv::fuzz::fuzzFailure(what);
    }
}

// The same levels, the same value at each of them and the same site. Bytes a stream gave
// for levels the address does not have are kept but are no part of its value (the writer
// writes zeros there), so isIdentical, which compares them too, is not the rule here.
bool sameAddress(const AddressType& a, const AddressType& b) {
    if (a.getMinLevel() != b.getMinLevel() || a.getMaxLevel() != b.getMaxLevel() ||
        a.getSiteAddress() != b.getSiteAddress()) {
        return false;
    }
    for (int level = AddressType::SubDeviceAddressField; level <= AddressType::NetworkAddressField; ++level) {
        if (a.getSubAddress(level) != b.getSubAddress(level)) {
            return false;
        }
    }
    return true;
}

// What the stream form (the one without the network byte) carries of an address: the
// writer leaves the network level out, and an address that had only that level is left
// with none (clipMax clears it), which reads as the empty address.
AddressType carriedByStreamForm(const AddressType& value) {
    AddressType carried(value);
    if (carried.includesLevel(AddressType::NetworkAddressField)) {
        carried.clipMax(AddressType::GroupAddressField);
    }
    return carried;
}

void checkAddress(const AddressType& value, bool full) {
    orv::fuzz::require(value.getMinLevel() <= AddressType::NoAddressField &&
                           value.getMaxLevel() <= AddressType::NetworkAddressField,
                       "an address read with its levels out of range");
    const auto same = sameAddress;
    if (full) {
        requireRoundTrip<AddressType>(
            value, [](SendStream& out, const AddressType& v) { v.serializeFullAddress(out); },
            [](RecvStream& in, AddressType& v) { v.deserializeFullAddress(in); }, same,
            "a full address does not read back as written");
    } else {
        const AddressType carried = carriedByStreamForm(value);
        try {
            SendStream out;
            out << value;
            const StreamBytes written = bytesOf(out);
            RecvStream in(written);
            AddressType again;
            in >> again;
            orv::fuzz::require(in.isEmpty() && sameAddress(again, carried),
                               "an address does not read back as the stream form carries it");
        } catch (const BaseException&) {
            orv::fuzz::fuzzFailure("an address written in the stream form is refused");
        }
        requireRoundTrip<AddressType>(
            carried, [](SendStream& out, const AddressType& v) { out << v; },
            [](RecvStream& in, AddressType& v) { in >> v; }, same, "an address does not read back as written");
    }
    AddressType fromText;
    try {
        fromText.fromSerializationString(value.toSerializationString());
    } catch (const BaseException&) {
        orv::fuzz::fuzzFailure("an address's text is refused when read back");
    }
    orv::fuzz::require(sameAddress(fromText, value), "an address does not read back from its text");
}

template <class Value>
void readAndCheck(RecvStream& in, const char* what) {
    Value value;
    in >> value;
    requireRoundTrip<Value>(
        value, [](SendStream& out, const Value& v) { out << v; }, [](RecvStream& stream, Value& v) { stream >> v; },
        [](const Value& a, const Value& b) { return a == b; }, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecvStream in(StreamBytes(data, data + size));
    try {
        while (!in.isEmpty()) {
            std::uint8_t kind = 0;
            in >> kind;
            switch (kind % kindCount) {
                case address:
                case fullAddress: {
                    const bool full = kind % kindCount == fullAddress;
                    AddressType value;
                    if (full) {
                        value.deserializeFullAddress(in);
                    } else {
                        in >> value;
                    }
                    checkAddress(value, full);
                    break;
                }
                case serialNumber:
                    readAndCheck<SerialNumber>(in, "a serial number does not read back as written");
                    break;
                case indexAndString:
                    readAndCheck<IndexAndString>(in, "an index and text do not read back as written");
                    break;
                default:
                    readAndCheck<IndexAndColour>(in, "an index and colour do not read back as written");
                    break;
            }
        }
    } catch (const BaseException&) {
        // A stream that ends within a value, or a value the reader refuses, is reported.
    }
    return 0;
}
