#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>
#include <memory>

class MessageHeaderVisitor;

// The header that every message to or from a device carries: a 16-bit command and the
// address of the device it concerns (empty when not given). Protocols and the frames of
// configuration and event-log files derive their own kinds from it.
class VMessageHeader {
public:
    explicit VMessageHeader(std::uint16_t command);
    VMessageHeader(std::uint16_t command, const AddressType& address);
    VMessageHeader(const VMessageHeader&) = default;
    VMessageHeader& operator=(const VMessageHeader&) = default;
    virtual ~VMessageHeader();

    // A new header of the same kind and contents.
    virtual std::unique_ptr<VMessageHeader> clone() const;
    // Whether one request gets several replies under this header; none by default.
    virtual bool expectsMoreReplies() const;
    // "[Cmd=<decimal command>, addr=<address's serialization text>]".
    virtual InternationalString toLogString(int command, const AddressType& address) const;
    // The first form for this header's own command and address.
    virtual InternationalString toLogString() const;
    // Calls the visitor's operation for this header's kind.
    virtual void accept(MessageHeaderVisitor& visitor) const;

    std::uint16_t getCommand() const { return m_command; }
    void setCommand(std::uint16_t command) { m_command = command; }
    const AddressType& getAddress() const { return m_address; }
    void setAddress(const AddressType& address) { m_address = address; }

private:
    std::uint16_t m_command;
    AddressType m_address;
};
