#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

#include <cstdint>

// A failure of a file or directory operation.
class FileException : public BaseException {
public:
    FileException() = default;
    FileException(const FileException&) = default;
    FileException(FileException&&) noexcept = default;
    FileException& operator=(const FileException&) = default;
    FileException& operator=(FileException&&) noexcept = default;
    ~FileException() override;

    const char16_t* getExceptionName() const override;

    // The system's text for an error number (errno); string 1760 "Unable to get string
    // for error %1!d! (fail %2!d!)" when the system has none.
    static InternationalString getSystemErrorMessage(std::uint32_t errorCode);
};

// String 33638: "Unable to create directory %1!s!.\n\n%2!s!" with the system's text.
class CreateDirException : public FileException {
public:
    CreateDirException(const char16_t* directory, std::uint32_t errorCode);
    CreateDirException(const CreateDirException&) = default;
    CreateDirException(CreateDirException&&) noexcept = default;
    CreateDirException& operator=(const CreateDirException&) = default;
    CreateDirException& operator=(CreateDirException&&) noexcept = default;
    ~CreateDirException() override;

    const char16_t* getExceptionName() const override;
};

// String 33639: "Unable to copy file %1!s! to %2!s!.\n\n%3!s!" with the system's text.
class CopyFileException : public FileException {
public:
    CopyFileException(const char16_t* source, const char16_t* destination, std::uint32_t errorCode);
    CopyFileException(const CopyFileException&) = default;
    CopyFileException(CopyFileException&&) noexcept = default;
    CopyFileException& operator=(const CopyFileException&) = default;
    CopyFileException& operator=(CopyFileException&&) noexcept = default;
    ~CopyFileException() override;

    const char16_t* getExceptionName() const override;
};
