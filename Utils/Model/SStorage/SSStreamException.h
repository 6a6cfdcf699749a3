#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/SStorage/StorageResult.h"

// Raised by the structured-storage streams with the result code of the failed operation.
class SSStreamException : public BaseException {
public:
    explicit SSStreamException(HRESULT result);
    SSStreamException(const SSStreamException&) = default;
    SSStreamException(SSStreamException&&) noexcept = default;
    SSStreamException& operator=(const SSStreamException&) = default;
    SSStreamException& operator=(SSStreamException&&) noexcept = default;
    ~SSStreamException() override;

    HRESULT getResult() const { return m_result; }
    const char16_t* getExceptionName() const override;

private:
    HRESULT m_result;
};
