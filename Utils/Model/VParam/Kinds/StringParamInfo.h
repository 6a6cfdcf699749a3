#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/VParamInfo.h"

// The allowed length range (in UTF-16 code units) of a text parameter and, optionally, the
// characters an editor accepts.
class StringParamInfo : public VParamInfo {
public:
    StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName, bool isStatus,
                    bool isReadOnly, std::int32_t minLength, std::int32_t maxLength, const char16_t* validCharacters);
    // The name is the given text (the name string number is 0).
    StringParamInfo(std::uint16_t id, const char16_t* name, int descriptionId, const char16_t* serializationName,
                    bool isStatus, bool isReadOnly, std::int32_t minLength, std::int32_t maxLength,
                    const char16_t* validCharacters);
    StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                    std::uint32_t attributes, std::int32_t minLength, std::int32_t maxLength,
                    const char16_t* validCharacters);
    // Takes the validator.
    StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName, bool isStatus,
                    bool isReadOnly, std::int32_t minLength, std::int32_t maxLength,
                    std::unique_ptr<CharValidator> validator);
    // Keep a clone of the validator; the lengths are not checked.
    StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const CharValidator& validator,
                    const char16_t* serializationName, bool isStatus, bool isReadOnly, std::int32_t minLength,
                    std::int32_t maxLength);
    StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const CharValidator& validator,
                    const char16_t* serializationName, std::uint32_t attributes, std::int32_t minLength,
                    std::int32_t maxLength);
    ~StringParamInfo() override;

    std::int32_t getMinStringLength() const { return m_minLength; }
    std::int32_t getMaxStringLength() const { return m_maxLength; }
    // As many blanks as the minimum length.
    virtual InternationalString getInitialValue() const;

    std::unique_ptr<VParamInfo> clone() const override;
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    StringParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                    const char16_t* serializationName, bool isStatus, bool isReadOnly, std::int32_t minLength,
                    std::int32_t maxLength, const char16_t* validCharacters);
    StringParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                    const char16_t* serializationName, std::uint32_t attributes, std::int32_t minLength,
                    std::int32_t maxLength, const char16_t* validCharacters);
    StringParamInfo(const StringParamInfo& other);
    // Reported: infos are shared, not assigned. Only the validator is replaced.
    StringParamInfo& operator=(const StringParamInfo& other);

    std::unique_ptr<VParam> createInitialParam() const override;
    // The body lines of the dump; derived infos wrap them in their own element.
    InternationalString lengthLines(const InternationalString& indent) const;

private:
    void checkLengths() const;

    std::int32_t m_minLength;
    std::int32_t m_maxLength;
    std::unique_ptr<CharValidator> m_pValidator;
};

// A text parameter description with an explicit initial text.
class InitialStringParamInfo : public StringParamInfo {
public:
    InitialStringParamInfo(std::uint16_t id, const char16_t* initialText, int nameId, int descriptionId,
                           const char16_t* serializationName, bool isStatus, bool isReadOnly);
    ~InitialStringParamInfo() override = default;

    InternationalString getInitialValue() const override { return m_initialText; }

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    InternationalString m_initialText;
};
