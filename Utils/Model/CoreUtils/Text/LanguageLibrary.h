#pragma once

#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <cstdint>
#include <memory>

// A loaded language library as the core library sees it: string tables in one language
// and the code page its language record names. The language manager loads the library
// and applies it; until one is applied, texts come only from other registered tables.
class LanguageLibrary : public StringTableProvider {
public:
    virtual std::uint16_t getCodePage() const = 0;
};

// What applying a language does for the core library: the library joins the search for
// numbered texts in place of the one applied before, and its code page becomes the
// current code page. Null withdraws the applied library and leaves the code page alone.
void applyLanguageLibrary(std::shared_ptr<const LanguageLibrary> library);
std::shared_ptr<const LanguageLibrary> getAppliedLanguageLibrary();

// A language library held in memory (tests, and programs without a resource library).
class MapLanguageLibrary : public LanguageLibrary {
public:
    explicit MapLanguageLibrary(std::uint16_t codePage, std::shared_ptr<const StringTableProvider> strings = nullptr)
        : m_codePage(codePage), m_strings(std::move(strings)) {}

    std::uint16_t getCodePage() const override { return m_codePage; }
    std::optional<InternationalString> findString(std::uint32_t id) const override {
        return m_strings != nullptr ? m_strings->findString(id) : std::nullopt;
    }

private:
    std::uint16_t m_codePage;
    std::shared_ptr<const StringTableProvider> m_strings;
};
