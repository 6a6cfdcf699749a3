#include "Core/Model/Devices/ParamObjs/DeviceLoadException.h"

#include "Core/Model/Devices/ParamObjs/ConfigurationFileText.h"

namespace {

constexpr std::uint32_t kUnableToOpenConfiguration = 263;

}  // namespace

DeviceLoadException::DeviceLoadException(const SStorageFile& file, HRESULT result)
    : BaseException(configurationFileText(kUnableToOpenConfiguration, file)), m_result(result) {}

const char16_t* DeviceLoadException::getExceptionName() const {
    return u"DeviceLoadException";
}
