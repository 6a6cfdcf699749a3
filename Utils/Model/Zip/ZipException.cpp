#include "Utils/Model/Zip/ZipException.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"

namespace {

constexpr std::int32_t componentErrorText = 1076;

InternationalString composeMessage(const InternationalString& message, std::optional<int> componentError) {
    if (!componentError) {
        return message;
    }
    return InternationalMsg(componentErrorText, message, *componentError).getString();
}

}  // namespace

ZipException::ZipException(const InternationalString& message, std::optional<int> componentError)
    : BaseException(composeMessage(message, componentError)) {}

ZipException::~ZipException() = default;

const char16_t* ZipException::getExceptionName() const {
    return u"ZipException";
}
