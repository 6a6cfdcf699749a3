#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

class Language;

// Selects a language of the manager's list.
class LanguagePred {
public:
    virtual ~LanguagePred() = default;
    virtual bool operator()(const Language* language) const = 0;

protected:
    LanguagePred() = default;
    LanguagePred(const LanguagePred&) = default;
    LanguagePred& operator=(const LanguagePred&) = default;
};

// The language whose own name (its text 670) is the given one; exact and case-sensitive.
class LanguageByNamePred : public LanguagePred {
public:
    explicit LanguageByNamePred(InternationalString name) : m_name(std::move(name)) {}
    bool operator()(const Language* language) const override;

private:
    InternationalString m_name;
};

// The language of the given language identifier.
class LanguageByIdPred : public LanguagePred {
public:
    explicit LanguageByIdPred(std::uint32_t id) : m_id(id) {}
    bool operator()(const Language* language) const override;

private:
    std::uint32_t m_id;
};
