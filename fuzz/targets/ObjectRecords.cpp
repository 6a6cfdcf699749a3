// Object records: the input is the byte form of a parameter object as ObjSerializer reads
// it (key, size, value records, nested for arrays of objects), read into an object of the
// fuzzing schema (orv::fuzz::SampleSchema: every main parameter kind, arrays of objects
// holding arrays of objects, a status parameter). A stream cut short inside a record's key
// or size raises and takes nothing of that record. Whatever was read is written again: it
// must read back into a fresh object without a failure and write the very same bytes once
// more. (The objects themselves may differ: a status parameter is read when a record names
// it but is never written.)
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/SampleSchema.h"

#include "Core/Model/Devices/Serialization/ObjSerializer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::uint8_t> written(const ParamObject& object) {
    SendStream stream;
    orv::fuzz::require(ObjSerializer().serialize(stream, object), "an object with parameters was not written");
    const std::uint8_t* bytes = stream.getRawDataPtr();
    return std::vector<std::uint8_t>(bytes, bytes + stream.getSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orv::fuzz::SampleSchema& schema = orv::fuzz::SampleSchema::get();
    const std::unique_ptr<ParamObject> object = schema.sample.createParamObject();
    RecvStream input(StreamBytes(data, data + size));
    try {
        ObjSerializer().deserialize(input, *object);
    } catch (const RecvStreamException&) {
        // The last record was cut short: nothing of it was taken.
        orv::fuzz::require(input.getSize() > 0, "a record cut short was partly taken");
    }

    const std::vector<std::uint8_t> first = written(*object);
    const std::unique_ptr<ParamObject> again = schema.sample.createParamObject();
    RecvStream records(StreamBytes(first.begin(), first.end()));
    orv::fuzz::require(ObjSerializer().deserialize(records, *again), "written records did not read back");
    orv::fuzz::require(written(*again) == first, "an object read back wrote other records");
    return 0;
}
