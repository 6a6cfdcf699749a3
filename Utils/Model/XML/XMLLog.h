#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstddef>
#include <cstdint>

struct XMLParseError;

// The lines that the XML code writes to its logger "XML", in one place.
void logInvalidCharacters(std::size_t count);
void logSaveFailure(const InternationalString& path, int error);
void logOpenFailure(const InternationalString& path);
void logBufferFailure();
void logParseError(std::int32_t code, const InternationalString& path, const XMLParseError& error);
