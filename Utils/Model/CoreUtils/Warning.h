#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

#include <cstdint>
#include <vector>

class InternationalMsg;

// A validation problem that the user can resolve before an action goes on: a text and the
// keys of the parameters concerned. Validation operations append warnings to a list
// passed by reference; formatWarningMessage turns a list into one confirmation text.
class Warning {
public:
    Warning() = default;
    explicit Warning(const char16_t* text);
    explicit Warning(const InternationalString& text);
    explicit Warning(const InternationalMsg& text);
    Warning(const char16_t* text, const VParamKey& key);
    Warning(const char16_t* text, const VParamKey& key1, const VParamKey& key2);
    // The text of that string number in the current language.
    explicit Warning(std::int32_t stringId);
    Warning(std::int32_t stringId, const VParamKey& key);
    Warning(std::int32_t stringId, const VParamKey& key1, const VParamKey& key2);
    Warning(const Warning&) = default;
    Warning(Warning&&) noexcept = default;
    Warning& operator=(const Warning&) = default;
    Warning& operator=(Warning&&) noexcept = default;
    virtual ~Warning();

    void addParam(const VParamKey& key) { m_paramList.push_back(key); }
    const VParamKeyList& getParamList() const { return m_paramList; }
    const InternationalString& getWarningMessage() const { return m_warningMessage; }

    // Equal messages and keys that are equal position by position.
    bool operator==(const Warning& other) const;
    bool operator!=(const Warning& other) const { return !(*this == other); }
    // By message (16-bit units), then by the key lists, key by key; a prefix comes first.
    bool operator<(const Warning& other) const;

    // String 350, then "\t<n>. <message>\t\n" for each warning, then "\n" and string 320.
    static const InternationalString formatWarningMessage(std::vector<Warning> warnings);

private:
    InternationalString m_warningMessage;
    VParamKeyList m_paramList;
};

using WarningList = std::vector<Warning>;
