#include "Utils/Model/Streams/RecvStreamException.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

namespace {
constexpr std::int32_t expectedDataNotReceived = 620;
}  // namespace

RecvStreamException::RecvStreamException() {
    const InternationalString text = loadStringFromResourceId(expectedDataNotReceived);
    append(text.empty() ? InternationalString(u"<Communications error - expected data not received>") : text);
}

RecvStreamException::~RecvStreamException() = default;

const char16_t* RecvStreamException::getExceptionName() const {
    return u"RecvStreamException";
}

void throwRecvStreamException(const char* file, int line) {
    RecvStreamException exception;
    exception.setThrowPoint(orvSourceFileName(file), line);
    exception.writeToLog(RecvStreamException::defaultLevel);
    throw exception;
}
