#include "Core/Model/Devices/Serialization/StructSerializer.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/Serialization/PacketFramer.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/SendStream.h"

namespace {

std::unique_ptr<DepthFirstTreeIterator> walkFrom(const FireSystemElement& root) {
    return std::make_unique<DepthFirstTreeIterator>(root.getDepthFirstIterator());
}

}  // namespace

StructSerializer::StructSerializer(SendStream& out, const FireSystemElement& root,
                                   std::unique_ptr<PacketFramer> framer,
                                   std::unique_ptr<DepthFirstTreeIterator> iterator)
    : m_out(out),
      m_pFramer(std::move(framer)),
      m_pIterator(iterator != nullptr ? std::move(iterator) : walkFrom(root)),
      m_root(root) {}

StructSerializer::~StructSerializer() = default;

void StructSerializer::setTreeIterator(std::unique_ptr<DepthFirstTreeIterator> iterator) {
    m_pIterator = iterator != nullptr ? std::move(iterator) : walkFrom(m_root);
}

bool StructSerializer::serializeNextPacket(int maxSize) {
    while (m_pIterator->hasMore()) {
        const auto* element = dynamic_cast<const FireSystemElement*>(m_pIterator->getNext());
        if (element == nullptr) {
            VAssertDoAssertion(u"StructSerializer::serializeNextPacket", __LINE__, "pElem != NULL");
            continue;
        }
        if (canSerializeDevice(*element)) {
            serializeDevice(*element);
        }
        if (maxSize > 0 && m_out.getSize() >= maxSize) {
            break;
        }
    }
    return m_pIterator->hasMore();
}

void StructSerializer::serializeDevice(const FireSystemElement& element) {
    prepareAndGetDeviceStream(element);
    SendStream& stream = getDeviceStream();
    if (m_serializeAttachedData && element.getAttachedData() != nullptr) {
        element.getAttachedData()->serialize(stream, m_pFramer.get(), false);
    }
    serializeElement(stream, element);
    closeDeviceStream();
}

bool StructSerializer::canSerializeDevice(const FireSystemElement& element) const {
    if (!element.mayBeSerialized()) {
        return false;
    }
    if (processMaskedNodes()) {
        return true;
    }
    return element.getState() == nullptr || !element.getState()->isMasked();
}

void StructSerializer::serializeElement(SendStream& stream, const FireSystemElement& element) {
    if (processMaskedNodes()) {
        writeMaskedState(stream, element);
    }
    element.serialize(stream, m_pFramer.get(), false);
}

void StructSerializer::writeMaskedState(SendStream& stream, const FireSystemElement& element) {
    const bool masked = element.getState() != nullptr && element.getState()->isMasked();
    SendStream& packet = m_pFramer->provideSendStream();
    packet << masked;
    m_pFramer->addFrame(packet, PacketHdr(MaskedStateCommand), stream);
}
