#include "Utils/Model/VParam/Objects/AddressException.h"

#include "Utils/Model/VParam/Objects/AddressText.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

namespace {

InternationalString invalidAddressMessage(const AddressType& address) {
    const InternationalString format = findStringResource(256).value_or(InternationalString(u"Invalid address %s"));
    return formatString(format, AddressText::stringFromAddressType(address, false));
}

}  // namespace

AddressException::AddressException(const AddressType& address)
    : BaseException(invalidAddressMessage(address)), m_address(address) {}

AddressException::AddressException(const InternationalString& message, const AddressType& address)
    : BaseException(message), m_address(address) {}

AddressException::~AddressException() = default;

const char16_t* AddressException::getExceptionName() const { return u"AddressException"; }

InvalidAddressException::InvalidAddressException(const AddressType& address, const InternationalString& text)
    : AddressException(AddressText::stringFromAddressType(address, false) + u"\t" + text, address) {}

InvalidAddressException::~InvalidAddressException() = default;
