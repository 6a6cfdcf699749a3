#pragma once

#include "Core/Model/Comms/BACnet/BacnetErrors.h"
#include "Utils/Model/CoreUtils/BaseException.h"

// Bytes that are not a well-formed BACnet encoding, or a value that BACnet cannot carry.
// It has no message: the throw point and the log line say where it arose. Raised with
// ORV_THROW, which logs it at the level Warn.
class BacnetEncodingException : public BaseException {
public:
    const char16_t* getExceptionName() const override;
};

// A request that the BACnet stack answers with an error reply carrying this class and
// code (a property that is no array asked for by index, an index past the end).
class BacnetSerializationException : public BacnetEncodingException {
public:
    BacnetSerializationException(BACNET_ERROR_CLASS errorClass, BACNET_ERROR_CODE errorCode)
        : m_errorClass(errorClass), m_errorCode(errorCode) {}

    const char16_t* getExceptionName() const override;

    BACNET_ERROR_CLASS m_errorClass;
    BACNET_ERROR_CODE m_errorCode;
};
