#include "Core/Model/Devices/Serialization/DeserializationException.h"

DeserializationException::~DeserializationException() = default;

const char16_t* DeserializationException::getExceptionName() const {
    return u"DeserializationException";
}
