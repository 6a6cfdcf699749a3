#include "Utils/Model/SStorage/SSStreamException.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"

SSStreamException::SSStreamException(HRESULT result)
    : BaseException(formatString(u"Structured Storage Stream Exception. HRESULT = %d", result)),
      m_result(result) {}

SSStreamException::~SSStreamException() = default;

const char16_t* SSStreamException::getExceptionName() const {
    return u"SSStreamException";
}
