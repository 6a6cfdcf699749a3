#include "Core/Model/Comms/BACnet/BacnetExceptions.h"

const char16_t* BacnetEncodingException::getExceptionName() const {
    return u"BacnetEncodingException";
}

const char16_t* BacnetSerializationException::getExceptionName() const {
    return u"BacnetSerializationException";
}
