// Message packers: the input is one device message for one of the sample packers
// (orv::fuzz::PackerSample: between them every field converter kind of the packer base),
// or an element's framed configuration stream, read with the element's message references.
// A message either reads, or is refused naming at least one parameter, or runs short
// without consuming a byte. What reads writes again, reads back into an equal element and
// writes the very same bytes once more. Reading a configuration stream records each
// failure under a message id, a missing frame or packer (-1) only as the last one.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/PackerSample.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/Serialization/MessagePacker/BadParamsException.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePacker.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

using orv::fuzz::PackerSample;
using orv::fuzz::require;
using Bytes = std::vector<std::uint8_t>;

Bytes written(const MessagePacker& packer, const ParamObject& object) {
    SendStream stream;
    try {
        packer.buildAndSend(-1, stream, object);
    } catch (const BaseException&) {
        orv::fuzz::fuzzFailure("a message that was read could not be written again");
    }
    const std::uint8_t* data = stream.getRawDataPtr();
    return Bytes(data, data + stream.getSize());
}

// The element the message read into, or none when it was refused or ran short.
std::unique_ptr<FireSystemElement> readMessage(const MessagePacker& packer, const Bytes& bytes) {
    std::unique_ptr<FireSystemElement> element = PackerSample::get().elementClass().createElement();
    RecvStream stream(bytes);
    try {
        packer.receiveAndExtract(stream, *element);
        return element;
    } catch (const BadParamsException& refused) {
        require(!refused.getBadParams().empty(), "a refused message names no parameter");
    } catch (const RecvStreamException&) {
        require(stream.getSize() == static_cast<std::int32_t>(bytes.size()), "a short message consumed bytes");
    } catch (const BaseException&) {
        // A parameter refused its value with its own exception.
    }
    return nullptr;
}

void checkMessage(std::uint16_t messageId, const Bytes& bytes) {
    const MessagePacker& packer = *MessagePackerRegistry::getRegistry().getMessagePacker(messageId);
    const std::unique_ptr<FireSystemElement> first = readMessage(packer, bytes);
    if (first == nullptr) {
        return;
    }
    const Bytes firstBytes = written(packer, *first);
    const std::unique_ptr<FireSystemElement> second = readMessage(packer, firstBytes);
    require(second != nullptr, "a message written from what was read does not read back");
    require(*second == *first, "a message written from what was read reads back different");
    require(written(packer, *second) == firstBytes, "a message read back writes different bytes");
}

void checkConfigurationStream(const Bytes& bytes) {
    const ElementClassInfo& info = PackerSample::get().elementClass();
    std::unique_ptr<FireSystemElement> element = info.createElement();
    SimplePacketFramer framer;
    RecvStream stream(bytes);
    FireSystemElement::DeserializationErrors errors;
    FireSystemElement::deserializeParamObjectUsingMsg(*element, info.getSerializationMessagePackers(), stream,
                                                      &framer, errors);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const int code = errors[i].first;
        require(code >= -1 && code <= 0xFFFF, "a reading error names no message id");
        require(code != -1 || i + 1 == errors.size(), "reading went on after a missing frame or packer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PackerSample& sample = PackerSample::get();
    orv::fuzz::InputReader input(data, size);
    const std::uint8_t choice = input.byte() % (PackerSample::elementStream + 1);
    const std::span<const std::uint8_t> rest = input.rest();
    const Bytes bytes(rest.begin(), rest.end());
    if (choice == PackerSample::elementStream) {
        checkConfigurationStream(bytes);
    } else {
        checkMessage(sample.messageIds[choice], bytes);
    }
    return 0;
}
