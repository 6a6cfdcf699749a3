#pragma once

class DeviceFrameHeader;
class VMessageHeader;

// One operation per kind of message header; each header's accept calls the operation
// of its own kind. Only the plain header's operation must be given: the others do
// nothing unless a visitor cares about that kind. The protocol header kinds add their
// operations as their protocols arrive.
class MessageHeaderVisitor {
public:
    virtual ~MessageHeaderVisitor();

    virtual void visitMessageHeader(const VMessageHeader& header) = 0;
    virtual void visitDeviceFrameHeader(const DeviceFrameHeader& header);

protected:
    MessageHeaderVisitor() = default;
    MessageHeaderVisitor(const MessageHeaderVisitor&) = default;
    MessageHeaderVisitor& operator=(const MessageHeaderVisitor&) = default;
};
