#include "Core/Model/Devices/Serialization/DeviceSaveException.h"

#include "Core/Model/Devices/ParamObjs/ConfigurationFileText.h"

namespace {

constexpr std::uint32_t kUnableToSaveConfiguration = 264;

const char16_t* reasonOf(HRESULT result) {
    switch (result) {
        case STG_E_ACCESSDENIED:
            return u"\n\nAccess denied.";
        case STG_E_SHAREVIOLATION:
        case STG_E_LOCKVIOLATION:
            return u"\n\nAnother user has the configuration open.";
        default:
            return u"";
    }
}

}  // namespace

DeviceSaveException::DeviceSaveException(const SStorageFile& file, HRESULT result)
    : BaseException(configurationFileText(kUnableToSaveConfiguration, file)), m_result(result) {
    append(reasonOf(result));
}

const char16_t* DeviceSaveException::getExceptionName() const {
    return u"DeviceSaveException";
}
