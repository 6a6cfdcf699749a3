#include "Core/Model/Comms/Messages/VMessageHeader.h"

#include "Core/Model/Comms/Messages/MessageHeaderVisitor.h"

#include <string>

VMessageHeader::VMessageHeader(std::uint16_t command) : m_command(command) {}

VMessageHeader::VMessageHeader(std::uint16_t command, const AddressType& address)
    : m_command(command), m_address(address) {}

VMessageHeader::~VMessageHeader() = default;

std::unique_ptr<VMessageHeader> VMessageHeader::clone() const {
    return std::make_unique<VMessageHeader>(*this);
}

bool VMessageHeader::expectsMoreReplies() const {
    return false;
}

InternationalString VMessageHeader::toLogString(int command, const AddressType& address) const {
    const std::string digits = std::to_string(command);
    InternationalString text(u"[Cmd=");
    text.append(digits.begin(), digits.end());
    text.append(u", addr=");
    text.append(address.toSerializationString());
    text.append(u"]");
    return text;
}

InternationalString VMessageHeader::toLogString() const {
    return toLogString(m_command, m_address);
}

void VMessageHeader::accept(MessageHeaderVisitor& visitor) const {
    visitor.visitMessageHeader(*this);
}
