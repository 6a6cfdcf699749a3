#include "Utils/Model/VParam/Objects/ValidateException.h"

ValidateException::~ValidateException() = default;

const char16_t* ValidateException::getExceptionName() const { return u"ValidateException"; }

void ValidateException::appendWithNewLine(const char16_t* text) {
    append(text);
    append(u"\n");
}
