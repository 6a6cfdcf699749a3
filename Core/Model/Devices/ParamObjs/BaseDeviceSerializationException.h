#pragma once

#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/Objects/AddressException.h"

#include <cstdint>
#include <optional>

class FireSystemElement;

// The common base of the failures to write a device's configuration to device messages or
// to read it back. Each names the device by its address and its type and version, and
// optionally the message command at which it failed, so that the log and the user see
// which device and which message went wrong:
//
//     "<address> (<type and version>)[ - <command>]"
//
// The class reports the name of its base, as every address failure does.
class BaseDeviceSerializationException : public AddressException {
public:
    BaseDeviceSerializationException(const BaseDeviceSerializationException&) = default;
    BaseDeviceSerializationException(BaseDeviceSerializationException&&) noexcept = default;
    BaseDeviceSerializationException& operator=(const BaseDeviceSerializationException&) = default;
    BaseDeviceSerializationException& operator=(BaseDeviceSerializationException&&) noexcept = default;
    ~BaseDeviceSerializationException() override;

    const TypeVer& getTypeVer() const { return m_typeVer; }

    // The address between its lowest and highest level.
    static InternationalString getAddressString(const AddressType& address);
    // The element's address parameter shown from the highest level its address holds; the
    // empty text for an element without one.
    static InternationalString getAddressString(const FireSystemElement& element);
    // " (<type and version>)".
    static InternationalString getTypeVersionString(const TypeVer& typeVer);
    // " - <command>" in unsigned decimal.
    static InternationalString getCommandString(std::uint16_t command);

protected:
    BaseDeviceSerializationException(const TypeVer& typeVer, const AddressType& address,
                                     std::optional<std::uint16_t> command = std::nullopt);
    // The element's address, and the type and version of its class.
    explicit BaseDeviceSerializationException(const FireSystemElement& element,
                                              std::optional<std::uint16_t> command = std::nullopt);

private:
    TypeVer m_typeVer;
};
