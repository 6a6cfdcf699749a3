// Configuration streams: element trees as device frames (a configuration file's "Config"
// stream) and as logical frames (a site tree), read over the small catalogue of the
// structure tests (Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h:
// networks, loops, two detector classes with versions, sites, and their packers). The
// first byte chooses: even, the loader deserializer; odd, the logical deserializer. The
// rest is the stream.
//
// Besides the sanitizers it checks the reading rules: reading never throws and always
// ends with the stream used up, whatever it holds; a tree that was read writes a stream
// that reads back into a tree writing the very same bytes again (so nothing read from
// outside leaves an element that cannot be written or read back).
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"
#include "Core/Model/Devices/Serialization/LogicalDeserializer.h"
#include "Core/Model/Devices/Serialization/LogicalSerializer.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <memory>

namespace {

using orv::fuzz::require;

const structure_test::TestCatalogue& catalogue() {
    static const structure_test::TestCatalogue instance;
    return instance;
}

std::unique_ptr<FireSystemElement> readTree(RecvStream& in, bool logical) {
    if (logical) {
        return LogicalDeserializer(in, 0, nullptr).deserialize();
    }
    return LoaderDeserializer(in, 0, nullptr).deserialize();
}

StreamBytes writeTree(const FireSystemElement& root, bool logical) {
    SendStream out;
    if (logical) {
        LogicalSerializer(out, root).serialize();
    } else {
        DataTransferSerializer(out, root).serialize();
    }
    StreamBytes bytes;
    out.flushTo(bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    catalogue();
    const bool logical = (data[0] & 1) != 0;
    RecvStream in(StreamBytes(data + 1, data + size));
    std::unique_ptr<FireSystemElement> root;
    try {
        root = readTree(in, logical);
    } catch (...) {
        require(false, "reading a configuration stream threw");
    }
    require(in.getSize() == 0, "reading stopped before the end of the stream");
    if (root == nullptr) {
        return 0;
    }
    const StreamBytes written = writeTree(*root, logical);
    RecvStream again(written);
    const std::unique_ptr<FireSystemElement> reread = readTree(again, logical);
    require(reread != nullptr, "a tree that was read wrote a stream without a tree");
    require(writeTree(*reread, logical) == written, "a tree read back from its own stream writes other bytes");
    return 0;
}
