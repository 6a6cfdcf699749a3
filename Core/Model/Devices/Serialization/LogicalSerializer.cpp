#include "Core/Model/Devices/Serialization/LogicalSerializer.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/LogicalTreeIterator.h"

LogicalSerializer::LogicalSerializer(SendStream& out, const FireSystemElement& root)
    // The walk never changes the tree; it only needs a node to stand on.
    : DataTransferSerializer(out, root,
                             std::make_unique<LogicalTreeIterator>(const_cast<FireSystemElement&>(root), false),
                             std::make_unique<LogicalFrameBuilder>()) {}

LogicalSerializer::~LogicalSerializer() = default;

bool LogicalSerializer::canSerializeDevice(const FireSystemElement& /*element*/) const {
    return true;
}

std::unique_ptr<DeviceFrameHeader> LogicalSerializer::createFrameHeader(const FireSystemElement& element) const {
    return std::make_unique<LogicalFrameHeader>(element);
}
