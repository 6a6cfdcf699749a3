#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Utils/Model/Base/VAssert.h"

DataTransferSerializer::DataTransferSerializer(SendStream& out, const FireSystemElement& root,
                                               std::unique_ptr<DepthFirstTreeIterator> iterator,
                                               std::unique_ptr<DeviceFrameBuilder> builder)
    : StructSerializer(out, root, std::make_unique<SimplePacketFramer>(), std::move(iterator)),
      m_pBuilder(builder != nullptr ? std::move(builder) : std::make_unique<DeviceFrameBuilder>()) {}

DataTransferSerializer::~DataTransferSerializer() = default;

SendStream& DataTransferSerializer::prepareAndGetDeviceStream(const FireSystemElement& element) {
    m_pElem = &element;
    if (m_deviceStream.getSize() != 0) {
        // Packets of an element that was never framed: they must not end up in this one.
        VAssertDoAssertion(u"DataTransferSerializer::prepareAndGetDeviceStream", __LINE__,
                           "m_deviceStream.getSize() == 0L");
        m_deviceStream.clear();
    }
    return m_deviceStream;
}

void DataTransferSerializer::closeDeviceStream() {
    if (m_pElem == nullptr) {
        VAssertDoAssertion(u"DataTransferSerializer::closeDeviceStream", __LINE__, "m_pElem != NULL");
        return;
    }
    frameConfigMessage();
    m_deviceStream.clear();
}

void DataTransferSerializer::frameConfigMessage() {
    const std::unique_ptr<DeviceFrameHeader> header = createFrameHeader(*m_pElem);
    m_pBuilder->clear();
    m_pBuilder->addFrame(m_deviceStream, *header, getMainStream());
}

void DataTransferSerializer::serializeElement(SendStream& stream, const FireSystemElement& element) {
    if (m_dataTransferContext && element.isLogicalNode()) {
        if (const auto* node = dynamic_cast<const LogicalNode*>(&element)) {
            node->serializeNode(stream, &getFramer(), true);
            return;
        }
    }
    StructSerializer::serializeElement(stream, element);
}

std::unique_ptr<DeviceFrameHeader> DataTransferSerializer::createFrameHeader(const FireSystemElement& element) const {
    return std::make_unique<DeviceFrameHeader>(0, element);
}
