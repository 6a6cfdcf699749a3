#pragma once

#include "Utils/Model/VParam/Enum/StringMapper.h"

class LanguageManager;

// Names language identifiers for the parameter layer: the name of the listed language of
// an identifier, else the platform's name of that language. 0 and 1 stand for 1033
// (English) and 2052 (simplified Chinese), which are the two choices shown first.
class LanguageMapper : public StringMapper {
public:
    explicit LanguageMapper(LanguageManager& manager) : m_manager(&manager) {}

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t index) const override;
    // The identifier of the listed language of that name, -1 when none.
    std::int32_t getIndexOf(std::u16string_view name) const override;
    std::int32_t getMaxFieldLength() const override { return 128; }
    std::int32_t getSize() const override { return getMax() - getMin(); }
    std::int32_t getMin() const override { return 0; }
    std::int32_t getMax() const override { return 65535; }

private:
    LanguageManager* m_manager;
};
