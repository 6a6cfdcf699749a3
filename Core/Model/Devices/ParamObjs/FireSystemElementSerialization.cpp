#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/DeviceDeserializationException.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePacker.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/ObjSerializer.h"
#include "Core/Model/Devices/Serialization/PacketFramer.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/ParamKindCasts.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>
#include <array>

namespace {

// A filler some devices put between the messages of a configuration.
constexpr std::uint16_t kFillerMessage = 11900;
// Messages a device's configuration may hold that no element class reads.
constexpr std::array<std::uint16_t, 3> kToleratedMessages{11850, 416, 419};
constexpr int kInterfaceCardType = 200;
// Cleared after loading when it reads 0: a 0 stored by the object serializer stands for
// "not set".
constexpr std::uint16_t kUnsetWhenZeroParam = 1001;
constexpr std::int32_t kUnexpectedMessageText = 396;
constexpr int kStreamFailure = -1;

bool refersTo(const std::vector<IdAndIndex>& references, std::uint16_t messageId) {
    return std::any_of(references.begin(), references.end(),
                       [messageId](const IdAndIndex& reference) { return reference.id == messageId; });
}

// The messages of the class that rides along in an element's stream: its attached data's
// or, for an element without attached data (or an object that is no element), the
// interface card's. Null when there is none.
const std::vector<IdAndIndex>* companionMessages(const ParamObject& object) {
    const auto* element = dynamic_cast<const FireSystemElement*>(&object);
    if (element != nullptr && element->getAttachedData() != nullptr) {
        return &element->getAttachedData()->getObjClassInfo().getSerializationMessagePackers();
    }
    const VersionType anyVersion;
    const ObjectClassInfo* card = DeviceInfoManager::getReference().getIFCardInfo(kInterfaceCardType, &anyVersion);
    return card == nullptr ? nullptr : &card->getSerializationMessagePackers();
}

bool isSkippedSilently(std::uint16_t messageId, const std::vector<IdAndIndex>* companions) {
    return std::find(kToleratedMessages.begin(), kToleratedMessages.end(), messageId) != kToleratedMessages.end() ||
           (companions != nullptr && refersTo(*companions, messageId));
}

InternationalString unexpectedMessageText() {
    return findStringResource(kUnexpectedMessageText).value_or(InternationalString(u"Unexpected message"));
}

// The next frame's payload and message id, or none when no frame can be taken.
std::optional<std::uint16_t> takeFrame(PacketFramer& framer, RecvStream& stream, RecvStream& payload) {
    try {
        const std::unique_ptr<VMessageHeader> header = framer.removeFrame(payload, stream);
        if (header != nullptr) {
            return header->getCommand();
        }
    } catch (const RecvStreamException&) {
        // A stream ending inside a length field has no frame either.
    }
    return std::nullopt;
}

// Reads one message into the object and records what went wrong.
void readMessage(const MessagePacker& packer, std::uint16_t messageId, RecvStream& payload, ParamObject& object,
                 const ElementClassInfo* elementClass, FireSystemElement::DeserializationErrors& errors) {
    try {
        packer.receiveAndExtract(payload, object);
    } catch (const RecvStreamException&) {
        // Packers take their structure whole, so what is left is the short message itself.
        const auto bytesLeft = static_cast<unsigned>(payload.getSize());
        if (elementClass == nullptr || !elementClass->isStreamExhaustionExpected(messageId, bytesLeft)) {
            errors.emplace_back(messageId, InternationalString());
        }
    } catch (const BaseException& failure) {
        errors.emplace_back(messageId, failure.getMessageAsString());
    }
}

}  // namespace

bool FireSystemElement::serialize(SendStream& stream, PacketFramer* framer, bool /*flag*/) const {
    const ElementClassInfo& classInfo = getClassInfo();
    if (!mayBeSerialized() || !classInfo.mayBeSerialized()) {
        return false;
    }
    if (classInfo.useObjSerializer()) {
        return ObjSerializer().serialize(stream, *this);
    }
    return serializeUsingMsg(classInfo.getSerializationMessagePackers(), stream, framer);
}

void FireSystemElement::deserialize(RecvStream& stream, unsigned /*version*/, PacketFramer* framer) {
    const ElementClassInfo& classInfo = getClassInfo();
    if (!classInfo.useObjSerializer()) {
        deserializeUsingMsg(classInfo.getSerializationMessagePackers(), stream, framer);
        return;
    }
    ObjSerializer().deserialize(stream, *this);
    AbstractParam* unsetWhenZero = getEditableParam(kUnsetWhenZeroParam);
    VParam* value = unsetWhenZero == nullptr ? nullptr : singleValueOf(*unsetWhenZero);
    const auto* number = dynamic_cast<const BaseIntegerParam*>(value);
    if (number != nullptr && !value->isEmpty() && number->getValueAsLong() == 0) {
        value->clear();
    }
}

bool FireSystemElement::serializeUsingMsg(const std::vector<IdAndIndex>& references, SendStream& stream,
                                          PacketFramer* framer) const {
    serializeParamObjectUsingMsg(*this, references, stream, framer);
    return !references.empty();
}

void FireSystemElement::serializeParamObjectUsingMsg(const ParamObject& object,
                                                     const std::vector<IdAndIndex>& references, SendStream& stream,
                                                     PacketFramer* framer) {
    const MessagePackerRegistry& registry = MessagePackerRegistry::getRegistry();
    for (const IdAndIndex& reference : references) {
        const MessagePacker* packer = registry.getMessagePacker(reference.id);
        if (packer == nullptr) {
            VAssertDoAssertion(u"FireSystemElement::serializeParamObjectUsingMsg", __LINE__, "pPacker != NULL");
            continue;
        }
        // The markers of whole messages and key-derived indexes name no record.
        const int index = reference.index < 0 ? IdAndIndex::WholeMessage : reference.index;
        if (framer == nullptr) {
            packer->buildAndSend(index, stream, object);
            continue;
        }
        SendStream& payload = framer->provideSendStream();
        packer->buildAndSend(index, payload, object);
        framer->addFrame(payload, PacketHdr(reference.id), stream);
    }
}

void FireSystemElement::deserializeUsingMsg(const std::vector<IdAndIndex>& references, RecvStream& stream,
                                            PacketFramer* framer) {
    DeserializationErrors errors;
    deserializeParamObjectUsingMsg(*this, references, stream, framer, errors);
    reportDeserializationErrors(errors);
}

void FireSystemElement::deserializeParamObjectUsingMsg(ParamObject& object, const std::vector<IdAndIndex>& references,
                                                       RecvStream& stream, PacketFramer* framer,
                                                       DeserializationErrors& errors) {
    if (framer == nullptr) {
        VAssertDoAssertion(u"FireSystemElement::deserializeParamObjectUsingMsg", __LINE__, "pFramer != NULL");
        return;
    }
    const auto* elementClass = dynamic_cast<const ElementClassInfo*>(&object.getObjClassInfo());
    const std::vector<IdAndIndex>* companions = nullptr;
    bool companionsFound = false;
    const MessagePackerRegistry& registry = MessagePackerRegistry::getRegistry();

    std::size_t nextReference = 0;
    while (nextReference < references.size() && !stream.isEmpty()) {
        RecvStream& payload = framer->provideRecvStream();
        const std::optional<std::uint16_t> messageId = takeFrame(*framer, stream, payload);
        if (!messageId) {
            errors.emplace_back(kStreamFailure, InternationalString());
            return;
        }
        if (*messageId == kFillerMessage) {
            continue;
        }
        const IdAndIndex& expected = references[nextReference++];
        if (*messageId != expected.id && !refersTo(references, *messageId)) {
            if (!companionsFound) {
                companions = companionMessages(object);
                companionsFound = true;
            }
            if (!isSkippedSilently(*messageId, companions)) {
                errors.emplace_back(*messageId, unexpectedMessageText());
            }
            continue;
        }
        const MessagePacker* packer = registry.getMessagePacker(*messageId);
        if (packer == nullptr) {
            errors.emplace_back(kStreamFailure, InternationalString());
            return;
        }
        readMessage(*packer, *messageId, payload, object, elementClass, errors);
    }
}

void FireSystemElement::reportDeserializationErrors(const DeserializationErrors& errors) const {
    const ElementClassInfo& classInfo = getClassInfo();
    const auto counts = [&classInfo](const DeserializationError& error) {
        const auto& [code, text] = error;
        return !text.empty() || code <= 0 || classInfo.shouldReportTruncatedData(static_cast<unsigned>(code), 0);
    };
    const auto first = std::find_if(errors.begin(), errors.end(), counts);
    if (first == errors.end()) {
        return;
    }
    // -1, a stream that failed as a whole, shows as command 65535.
    DeviceDeserializationException failure(*this, static_cast<std::uint16_t>(first->first));
    if (!first->second.empty()) {
        failure.append(u", " + first->second);
    }
    ORV_THROW(std::move(failure));
}
