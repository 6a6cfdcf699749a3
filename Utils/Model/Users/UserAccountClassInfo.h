#pragma once

#include "Utils/Model/VParam/Objects/ExtendableObjectClassInfo.h"

#include <memory>

class StringMapper;

// The class schema of a user account: its parameters in file order and the two level
// mappers (account access levels and predefined-PIN levels), built on first request.
class UserAccountClassInfo : public ExtendableObjectClassInfo {
public:
    static constexpr int NoAccessLevelValue = 2;
    static constexpr std::int32_t maximumNameLength = 256;
    static constexpr std::int32_t maximumDetailsLength = 4096;

    UserAccountClassInfo();
    ~UserAccountClassInfo() override;

    const char16_t* getSerializationName() const override { return u"UserAccount"; }
    std::unique_ptr<ParamObject> createParamObject() const override;

    const StringMapper& getAccessLevelStringMapper() const;
    const StringMapper& getPredefinedPINsStringMapper() const;

private:
    void appendAccountParameters();

    mutable std::unique_ptr<StringMapper> m_pAccessLevelMapper;
    mutable std::unique_ptr<StringMapper> m_pPredefinedPINsMapper;
};
