#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/IntegerParam.h"

class EnumParamInfo;
class StringMapper;

// An integer parameter shown, parsed, validated and sorted through the mapper of its
// description: its text is the mapper's text of the value, and only a text the mapper
// holds (whole and case-sensitive) is read.
class EnumParam : public IntegerParam {
public:
    EnumParam(const EnumParamInfo& info, std::int32_t value);
    EnumParam(const EnumParam& other) = default;
    ~EnumParam() override;
    EnumParam& operator=(std::int32_t value);

    virtual const StringMapper& getMapper() const;

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    // Raises std::bad_cast when `other` is not an enumerated parameter.
    bool operator<(const VParam& other) const override;
    // By value when the description is sorted by index, else by text.
    bool operator<(const EnumParam& other) const;
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;
    bool isValid(const int& value) const override;
    void validateValue(const int& value) const override;

private:
    const EnumParamInfo& enumInfo() const;
};

// The description of a parameter that has no value of its own.
class ImpliedParamInfo : public VParamInfo {
public:
    ImpliedParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName, bool isStatus,
                     bool isReadOnly);
    ImpliedParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                     std::uint32_t attributes);
    ImpliedParamInfo(const ImpliedParamInfo&) = default;

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    // There is no value: null.
    std::unique_ptr<VParam> createInitialParam() const override;
};
