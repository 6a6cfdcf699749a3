#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"

#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeaderSerializer.h"

LogicalFrameBuilder::LogicalFrameBuilder() = default;

LogicalFrameBuilder::~LogicalFrameBuilder() = default;

std::unique_ptr<VMessageHeader> LogicalFrameBuilder::createHeader() const {
    // The empty header is only for filling from a stream, so its constructor is not public.
    return std::unique_ptr<VMessageHeader>(new LogicalFrameHeader());
}

std::unique_ptr<VMessageHeaderSerializer> LogicalFrameBuilder::createHeaderSerializer(
    const VMessageHeader& /*header*/) const {
    return std::make_unique<LogicalFrameHeaderSerializer>();
}
