#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

// The description of a counter that wraps: the value keeps its full size, its text shows
// it modulo the modulus. Type name, XML description and visitor are the integer's.
class ModuloIntegerParamInfo : public IntegerParamInfo {
public:
    // A modulus of 0 is reported and kept; parameters then show their value modulo 1.
    ModuloIntegerParamInfo(std::uint16_t id, std::int32_t initialValue, std::uint32_t modulusSize, int nameId,
                           int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                           std::int32_t minValue, std::int32_t maxValue);
    ModuloIntegerParamInfo(const ModuloIntegerParamInfo&) = default;
    ModuloIntegerParamInfo(ModuloIntegerParamInfo&&) = default;

    std::uint32_t getModulusSize() const { return m_modulusSize; }
    std::unique_ptr<VParamInfo> clone() const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    std::uint32_t m_modulusSize;
};

// An integer whose text is the value, taken as unsigned 32 bits, modulo the description's
// modulus (-1 with modulus 100 shows as 95). Input, validation and visitors are the
// integer's, on the full value.
class ModuloIntegerParam : public IntegerParam {
public:
    ModuloIntegerParam(const ModuloIntegerParamInfo& info, std::int32_t value);
    ModuloIntegerParam(const ModuloIntegerParam&) = default;
    ModuloIntegerParam& operator=(const ModuloIntegerParam&) = default;
    using IntegerParam::operator=;

    // The stored value is shown also while the parameter is empty.
    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
};
