#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/CoreUtils/UnimplementedException.h"

namespace {

constexpr std::int32_t kNotYetImplementedString = 203;

}  // namespace

InvalidFileFormatException::~InvalidFileFormatException() = default;

const char16_t* InvalidFileFormatException::getExceptionName() const {
    return u"InvalidFileFormatException";
}

UnimplementedException::UnimplementedException() : BaseException(kNotYetImplementedString) {}

UnimplementedException::~UnimplementedException() = default;

const char16_t* UnimplementedException::getExceptionName() const {
    return u"UnimplementedException";
}
