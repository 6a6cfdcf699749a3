#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/SStorage/StorageResult.h"

class SStorageFile;

// A configuration file could not be loaded. The message is text 263, "Unable to open
// configuration '%s'", with the file's name; the result code does not change it.
class DeviceLoadException : public BaseException {
public:
    DeviceLoadException(const SStorageFile& file, HRESULT result);

    HRESULT getResult() const { return m_result; }
    const char16_t* getExceptionName() const override;

private:
    HRESULT m_result;
};
