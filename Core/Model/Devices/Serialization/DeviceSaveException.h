#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/SStorage/StorageResult.h"

class SStorageFile;

// A configuration file could not be saved. The message is text 264, "Unable to save
// configuration '%s'", with the file's name, followed by "\n\nAccess denied." for an
// access-denied result and by "\n\nAnother user has the configuration open." for a
// share or lock violation.
class DeviceSaveException : public BaseException {
public:
    DeviceSaveException(const SStorageFile& file, HRESULT result);

    HRESULT getResult() const { return m_result; }
    const char16_t* getExceptionName() const override;

private:
    HRESULT m_result;
};
