#pragma once

#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/StructSerializer.h"
#include "Utils/Model/Streams/SendStream.h"

#include <memory>

// Writes a whole element tree into one self-contained stream: one device frame per
// element, whose header names the element (type, version, address) and whose payload is
// the element's packets. The configuration file's "Config" stream and the copying of
// configurations between models are written with it.
class DataTransferSerializer : public StructSerializer {
public:
    // Null iterator: a depth-first walk from the root; null builder: a device frame builder.
    DataTransferSerializer(SendStream& out, const FireSystemElement& root,
                           std::unique_ptr<DepthFirstTreeIterator> iterator = nullptr,
                           std::unique_ptr<DeviceFrameBuilder> builder = nullptr);
    ~DataTransferSerializer() override;

    // From now on a logical node is written as its own parameters alone, without the
    // masked-state packet.
    void setDataTransferContext() { m_dataTransferContext = true; }

protected:
    SendStream& prepareAndGetDeviceStream(const FireSystemElement& element) override;
    SendStream& getDeviceStream() override { return m_deviceStream; }
    // Frames the collected packets into the main stream.
    void closeDeviceStream() override;
    void serializeElement(SendStream& stream, const FireSystemElement& element) override;
    // The header of the element's frame: command 0.
    virtual std::unique_ptr<DeviceFrameHeader> createFrameHeader(const FireSystemElement& element) const;

private:
    void frameConfigMessage();

    const FireSystemElement* m_pElem = nullptr;
    SendStream m_deviceStream;
    std::unique_ptr<DeviceFrameBuilder> m_pBuilder;
    bool m_dataTransferContext = false;
};
