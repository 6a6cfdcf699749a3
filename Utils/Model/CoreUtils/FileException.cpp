#include "Utils/Model/CoreUtils/FileException.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/SystemErrorText.h"

namespace {

constexpr std::int32_t kNoSystemTextString = 1760;
constexpr std::int32_t kCreateDirString = 33638;
constexpr std::int32_t kCopyFileString = 33639;

}  // namespace

FileException::~FileException() = default;

const char16_t* FileException::getExceptionName() const {
    return u"FileException";
}

InternationalString FileException::getSystemErrorMessage(std::uint32_t errorCode) {
    if (auto text = findSystemErrorText(errorCode)) {
        return *text;
    }
    // The system gave no text: its character count is 0.
    return InternationalMsg(kNoSystemTextString, errorCode, 0).getString();
}

CreateDirException::CreateDirException(const char16_t* directory, std::uint32_t errorCode) {
    const InternationalString systemText = getSystemErrorMessage(errorCode);
    append(InternationalMsg(kCreateDirString, directory, systemText).getString());
}

CreateDirException::~CreateDirException() = default;

const char16_t* CreateDirException::getExceptionName() const {
    return u"CreateDirException";
}

CopyFileException::CopyFileException(const char16_t* source, const char16_t* destination, std::uint32_t errorCode) {
    const InternationalString systemText = getSystemErrorMessage(errorCode);
    append(InternationalMsg(kCopyFileString, source, destination, systemText).getString());
}

CopyFileException::~CopyFileException() = default;

const char16_t* CopyFileException::getExceptionName() const {
    return u"CopyFileException";
}
