#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/DllLoader/DllLoader.h"
#include "Utils/Model/Language/Language.h"
#include "Utils/Model/Language/LanguagePredicates.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/Base/VParamKey.h"

class LanguageMapper;
class LanguageStringTable;
class StringMapper;

// Knows the language libraries in the folder "Languages" under the program's folder, loads
// the one the setting "CurrentLanguage" names (English when none fits), makes its texts the
// numbered texts of the program, keeps the user's choice for the next start, and answers
// questions about the languages available.
//
// One main language library is applied at a time. A library is checked whole (its record
// and its table) before it replaces the applied one: a library that cannot be used leaves
// the current language, its texts and its library in place.
//
// Start-up order: setDefaultLanguage(u"English"), getReference().setPath(home folder),
// setVersionInfo(program version), then loadLanguageForApplication(); when that fails,
// report getCurrentLanguageDllPath() and try loadDefaultLanguage().
class LanguageManager : public VSingleton<LanguageManager>, public DllLoader, public VParamListener {
    friend class VSingleton<LanguageManager>;

public:
    using LanguageList = std::vector<std::unique_ptr<Language>>;

    static constexpr std::uint16_t kMainOptionsId = 42011;
    static constexpr std::uint16_t kCurrentLanguageId = 42012;
    static constexpr std::uint16_t kCurrentLanguageCodeId = 42013;
    static constexpr int kLanguageCaptionText = 32502;
    // The settings the manager adds below the program's "MainOptions" group.
    static const VParamKey s_currentLanguageKey;      // (42011, 42012) "CurrentLanguage"
    static const VParamKey s_currentLanguageCodeKey;  // (42011, 42013) "CurrentLanguageId"

    // The default language's library name (the program sets "English"); before the manager is made.
    static void setDefaultLanguage(const char16_t* name);
    static void setVersionInfo(const std::vector<std::int32_t>& version);
    // Ends the single instance (the program does so before its settings go; tests start afresh).
    static void destroyInstance();

    bool loadLanguageForApplication();
    bool loadCurrentLanguage();
    bool loadDefaultLanguage();

    InternationalString getCurrentLanguageName() const { return m_currentLanguage; }
    InternationalString getCurrentLanguageDllPath() const;
    InternationalString getDefaultLanguageDllPath() const;
    const Language* getLoadedLanguage() const { return m_pLoadedLanguage.get(); }
    const Language* getLoadedSupportLanguage() const { return m_pLoadedSupportLanguage.get(); }
    // The language chosen for the next start: its name.
    InternationalString getNewLanguage() const;

    // The language names of the list, in folder order (the list is made on first need).
    std::vector<InternationalString> getLanguageList();
    const LanguageList& getLanguageListPtr();
    bool isValidLanguage(const InternationalString& name);
    const Language* getLanguage(std::uint32_t id);
    const Language* getLanguage(const char16_t* name);
    const Language* getLanguage(const LanguagePred& predicate);

    // The library (file title, with suffix) best suited to a language identifier.
    InternationalString getDllNameForLanguageId(std::uint16_t id);
    // The library name (without suffix) of the language of that name; "English" when none.
    InternationalString getDllNameForLanguageName(const char16_t* name);

    // The applied language's three-letter code, and its record's codes followed by it.
    InternationalString getLanguageIdentifier() const;
    std::vector<InternationalString> getCurrentSupportedlLangCodes() const;

    const StringMapper& getMapper();

    const InternationalString& getSupportLanguagePrefix() const { return m_supportLanguagePrefix; }
    void setSupportLanguagePrefix(const InternationalString& prefix) { m_supportLanguagePrefix = prefix; }

    // "CurrentLanguage" changed: remembers the new language for the next start.
    void paramChanged(VParam& param) override;

protected:
    const char16_t* getDllTypeName() const override { return u"Languages"; }
    Version getAppVersion() const override;
    bool isValidDllType(const LibraryHandle& library) const override;
    bool addDll(const LibraryHandle& library, const char16_t* title) override;

private:
    using LanguagePair = std::pair<std::unique_ptr<Language>, std::unique_ptr<Language>>;

    LanguageManager();
    ~LanguageManager() override;

    // The language of a library, or null when the library is not a usable language
    // library (no text 670, a damaged record or table).
    std::unique_ptr<Language> makeLanguage(const LibraryHandle& library, const InternationalString& name) const;
    LanguagePair loadLanguage(const LibraryHandle& library, const InternationalString& name);
    LanguagePair loadLanguage(const InternationalString& name);
    bool loadAndApplyLanguage(const InternationalString& name);
    void clearLoadedLanguage();
    bool verifyLanguageVersion(const Language& language) const;
    void setCurrentLanguageSetting(const InternationalString& name);
    void loadLanguageList();
    void ensureLanguageList();
    void applyTexts();

    InternationalString m_currentLanguage;
    std::unique_ptr<Language> m_pLoadedLanguage;
    const Language* m_pNewLanguage = nullptr;
    LibraryHandle m_hLanguageInstance;
    InternationalString m_supportLanguagePrefix;
    std::unique_ptr<Language> m_pLoadedSupportLanguage;
    const Language* m_pNewSupportLanguage = nullptr;
    LibraryHandle m_hSupportInstance;
    // One entry per usable library of the folder, in folder order; made once, on first need.
    LanguageList m_languageList;
    bool m_haveLanguageList = false;
    std::unique_ptr<LanguageMapper> m_pLanguageMapper;
    // The support language's texts, searched ahead of the main language's while applied.
    std::shared_ptr<const LanguageStringTable> m_appliedSupportTexts;
};
