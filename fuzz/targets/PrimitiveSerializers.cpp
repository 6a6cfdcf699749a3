// Primitive device fields: a byte choosing the field (orv::fuzz::PrimitiveFields), then the
// bytes a device sent, read into a fresh parameter of the field's kind. A read takes the
// whole field, or nothing when the stream is shorter than it; what reads writes back the same
// bytes (up to the forms that read as one value), except a narrow text that fills its
// whole field, which is refused rather than cut.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/PrimitiveFields.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& fields = orv::fuzz::PrimitiveFields::get();
    orv::fuzz::InputReader input(data, size);
    const auto& field = fields.fields[input.byte() % fields.fields.size()];
    const auto rest = input.rest();
    const StreamBytes bytes(rest.begin(), rest.end());

    RecvStream stream(bytes);
    const std::unique_ptr<VParam> param = field.createParam(fields);
    const std::int32_t before = stream.getSize();
    const std::int32_t fieldSize = field.serializer->getSizeOf();
    const bool accepted = field.serializer->deserializeParam(stream, *param);
    // A field that is there is taken whole, even when the parameter refuses its value, so
    // that the fields after it stay in place; a short one is left where it was.
    const std::int32_t expectedTaken = before < fieldSize ? 0 : fieldSize;
    orv::fuzz::require(before - stream.getSize() == expectedTaken, "a read took other than the whole field or nothing");
    if (!accepted) {
        return 0;
    }

    const StreamBytes read(bytes.begin(), bytes.begin() + fieldSize);
    SendStream out;
    const bool written = field.serializer->serializeParam(out, *param, false);
    StreamBytes back;
    out.flushTo(back);
    if (!written) {
        const bool fullNarrowText = field.refusesFullText &&
                                    std::find(read.begin(), read.end(), std::uint8_t{0}) == read.end();
        orv::fuzz::require(back.empty(), "a refused field left bytes");
        orv::fuzz::require(fullNarrowText, "a value that was read could not be written back");
        return 0;
    }
    orv::fuzz::require(back == field.canonical(read), "a value did not write back the bytes it was read from");
    return 0;
}
