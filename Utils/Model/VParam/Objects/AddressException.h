#pragma once

#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/CoreUtils/BaseException.h"

// An address that cannot be used; holds a copy of it.
class AddressException : public BaseException {
public:
    // "Invalid address <display text>".
    explicit AddressException(const AddressType& address);
    AddressException(const AddressException&) = default;
    AddressException(AddressException&&) noexcept = default;
    AddressException& operator=(const AddressException&) = default;
    AddressException& operator=(AddressException&&) noexcept = default;
    ~AddressException() override;

    const char16_t* getExceptionName() const override;
    const AddressType& getAddress() const { return m_address; }

protected:
    AddressException(const InternationalString& message, const AddressType& address);

private:
    AddressType m_address;
};

// An operation on an address that its levels do not allow: "<display text>\t<text>".
class InvalidAddressException : public AddressException {
public:
    InvalidAddressException(const AddressType& address, const InternationalString& text);
    InvalidAddressException(const InvalidAddressException&) = default;
    InvalidAddressException(InvalidAddressException&&) noexcept = default;
    InvalidAddressException& operator=(const InvalidAddressException&) = default;
    InvalidAddressException& operator=(InvalidAddressException&&) noexcept = default;
    ~InvalidAddressException() override;
};
