#include "Utils/Model/Language/LanguageManager.h"

#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/LanguageLibrary.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Language/LanguageIdentifiers.h"
#include "Utils/Model/Language/LanguageLibraryExports.h"
#include "Utils/Model/Language/LanguageMapper.h"
#include "Utils/Model/Language/LanguageStringTable.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <limits>
#include <string_view>

const VParamKey LanguageManager::s_currentLanguageKey{kMainOptionsId, kCurrentLanguageId};
const VParamKey LanguageManager::s_currentLanguageCodeKey{kMainOptionsId, kCurrentLanguageCodeId};

namespace {

// A table larger than this is no language table: refused before it is read.
constexpr std::uint32_t kMaxTableSize = 64u * 1024u * 1024u;
constexpr std::uint16_t kPrimaryEnglish = 9;

InternationalString& appDefaultLanguage() {
    static InternationalString name;
    return name;
}

DllLoader::Version& appVersionInfo() {
    static DllLoader::Version version;
    return version;
}

const std::shared_ptr<VLogger>& languageLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(DllLoader::kLoggerName);
    return logger;
}

// The settings the manager adds; the settings tree keeps them for the whole run.
const StringParamInfo& currentLanguageInfo() {
    static const StringParamInfo info(LanguageManager::kCurrentLanguageId, LanguageManager::kLanguageCaptionText, -1,
                                      u"CurrentLanguage", false, false, 0, 255, nullptr);
    return info;
}

const IntegerParamInfo& currentLanguageCodeInfo() {
    static const IntegerParamInfo info(LanguageManager::kCurrentLanguageCodeId, 0, LanguageManager::kLanguageCaptionText,
                                       -1, u"CurrentLanguageId", false, false, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
    return info;
}

AppSettingsManager& settings() { return AppModelServices::getAppSettingsManager(); }

// What a library says of its language: its record and its texts. A library without the
// export is taken as the default record without texts; a library whose record or table is
// damaged gives nothing.
struct LibraryLanguage {
    LanguageInfo info;
    std::shared_ptr<const LanguageStringTable> strings;
};

std::optional<LibraryLanguage> readLibraryLanguage(const LibraryHandle& library) {
    if (library == nullptr) {
        return std::nullopt;
    }
    auto* getLanguageInfo = library->findFunction<OrvGetLanguageInfoFunction>("getLanguageInfo");
    if (getLanguageInfo == nullptr) {
        return LibraryLanguage{LanguageInfo::getDefault(), nullptr};
    }
    const OrvLanguageLibraryRecord* record = getLanguageInfo();
    InternationalString problem;
    if (record == nullptr || record->recordSize < sizeof(OrvLanguageLibraryRecord) ||
        record->format != ORV_LANGUAGE_RECORD_FORMAT) {
        problem = u"unknown record";
    } else if ((record->table == nullptr && record->tableSize != 0) || record->tableSize > kMaxTableSize) {
        problem = u"invalid table size";
    }
    std::shared_ptr<const LanguageStringTable> strings;
    if (problem.empty()) {
        const std::string_view bytes(reinterpret_cast<const char*>(record->table), record->tableSize);
        strings = LanguageStringTable::parse(bytes, &problem);
    }
    if (strings == nullptr) {
        const std::shared_ptr<VLogger>& logger = languageLogger();
        if (logger->isErrorEnabled()) {
            logger->logVARGS(VLogger::Error, u"LanguageManager::getLanguageInfo", __LINE__,
                             u"Invalid language library %s: %s", library->getPath(), problem);
        }
        return std::nullopt;
    }
    const LanguageStringTable::Record& fields = strings->getRecord();
    LanguageInfo info(record->version, fields.codePage, fields.primaryLanguage, fields.subLanguage, fields.phoneCode,
                      fields.sizeRelativeToLatin, fields.bytesPerChar);
    for (const InternationalString& code : fields.supportedLangCodes) {
        info.addSupportedLangCode(code);
    }
    return LibraryLanguage{std::move(info), std::move(strings)};
}

}  // namespace

void LanguageManager::setDefaultLanguage(const char16_t* name) { appDefaultLanguage() = name; }

void LanguageManager::setVersionInfo(const std::vector<std::int32_t>& version) { appVersionInfo() = version; }

void LanguageManager::destroyInstance() { destroy(); }

LanguageManager::LanguageManager() {
    if (s_currentLanguageKey.getId() == 0) {
        VAssertDoAssertion(u"LanguageManager::LanguageManager", __LINE__, "s_currentLanguageKey.getId() != 0");
    }
    if (s_currentLanguageCodeKey.getId() == 0) {
        VAssertDoAssertion(u"LanguageManager::LanguageManager", __LINE__, "s_currentLanguageCodeKey.getId() != 0");
    }
    if (appDefaultLanguage().empty()) {
        VAssertDoAssertion(u"LanguageManager::LanguageManager", __LINE__, "!ms_appDefaultLanguage.empty()");
    }
    AppSettingsManager& appSettings = settings();
    const VParamKey mainOptions(kMainOptionsId);
    appSettings.addChildAppSetting(currentLanguageInfo(), mainOptions, 0);
    appSettings.addChildAppSetting(currentLanguageCodeInfo(), mainOptions, 0);
    appSettings.addVParamListener(s_currentLanguageKey, *this);
}

LanguageManager::~LanguageManager() {
    settings().removeVParamListener(s_currentLanguageKey, *this);
    // The texts stay applied: whatever still runs until the process ends keeps its texts.
}

DllLoader::Version LanguageManager::getAppVersion() const { return appVersionInfo(); }

std::unique_ptr<Language> LanguageManager::makeLanguage(const LibraryHandle& library,
                                                        const InternationalString& name) const {
    std::optional<LibraryLanguage> read = readLibraryLanguage(library);
    if (!read.has_value()) {
        return nullptr;
    }
    auto language = std::make_unique<Language>(name, read->info, read->strings);
    if (language->getLanguageName().empty()) {
        return nullptr;
    }
    return language;
}

bool LanguageManager::isValidDllType(const LibraryHandle& library) const {
    return library != nullptr && makeLanguage(library, InternationalString()) != nullptr;
}

bool LanguageManager::addDll(const LibraryHandle& library, const char16_t* title) {
    // The list keeps what it needs of the library (record and texts), not the library.
    std::unique_ptr<Language> language = makeLanguage(library, InternationalString(title));
    if (language == nullptr) {
        VAssertDoAssertion(u"LanguageManager::addDll", __LINE__, "language.first != NULL");
        return false;
    }
    m_languageList.push_back(std::move(language));
    return true;
}

LanguageManager::LanguagePair LanguageManager::loadLanguage(const LibraryHandle& library,
                                                            const InternationalString& name) {
    // The new library is checked first: one that cannot be used leaves the held one alone.
    std::unique_ptr<Language> language = makeLanguage(library, name);
    if (language == nullptr) {
        return {};
    }
    m_hLanguageInstance = library;

    std::unique_ptr<Language> support;
    if (!m_supportLanguagePrefix.empty()) {
        const InternationalString supportName = u"Support/" + m_supportLanguagePrefix + name;
        const LibraryHandle supportLibrary = loadDll(supportName.c_str());
        if (supportLibrary == nullptr) {
            const InternationalString path = getDllPath(stripOutName(supportName.c_str()).c_str());
            DefaultClientServices::reportIssue(
                (u"Unable to load support language DLL '" + path + u"'").c_str(), ClientServices::Error, false);
            VAssertDoAssertion(u"LanguageManager::loadLanguage", __LINE__, "false");
        }
        support = makeLanguage(supportLibrary, supportName);
        m_hSupportInstance = support != nullptr ? supportLibrary : nullptr;
    }
    return {std::move(language), std::move(support)};
}

LanguageManager::LanguagePair LanguageManager::loadLanguage(const InternationalString& name) {
    const LibraryHandle library = loadDll(name.c_str());
    if (library == nullptr) {
        return {};
    }
    return loadLanguage(library, name);
}

void LanguageManager::clearLoadedLanguage() {
    m_pLoadedLanguage.reset();
    m_pLoadedSupportLanguage.reset();
}

void LanguageManager::applyTexts() {
    // The support texts are searched ahead of the main texts: they are registered after them.
    if (m_appliedSupportTexts != nullptr) {
        unregisterStringTableProvider(m_appliedSupportTexts.get());
        m_appliedSupportTexts.reset();
    }
    applyLanguageLibrary(m_pLoadedLanguage->getStrings());  // also sets the narrow code page
    if (m_pLoadedSupportLanguage != nullptr && m_pLoadedSupportLanguage->getStrings() != nullptr) {
        m_appliedSupportTexts = m_pLoadedSupportLanguage->getStrings();
        registerStringTableProvider(m_appliedSupportTexts);
    }
}

bool LanguageManager::loadAndApplyLanguage(const InternationalString& name) {
    LanguagePair loaded = loadLanguage(name);
    if (loaded.first == nullptr) {
        return false;
    }
    const bool newIsLoaded = m_pNewLanguage == m_pLoadedLanguage.get();
    clearLoadedLanguage();
    m_pLoadedLanguage = std::move(loaded.first);
    m_pLoadedSupportLanguage = std::move(loaded.second);
    applyTexts();
    if (newIsLoaded) {
        m_pNewLanguage = m_pLoadedLanguage.get();
        m_pNewSupportLanguage = m_pLoadedSupportLanguage.get();
    }
    return true;
}

bool LanguageManager::verifyLanguageVersion(const Language& language) const {
    return isEqual(language.getVersion(), appVersionInfo());
}

bool LanguageManager::loadCurrentLanguage() {
    const bool firstLoad = m_pLoadedLanguage == nullptr;
    const bool result = loadAndApplyLanguage(m_currentLanguage);
    if (result && firstLoad && !verifyLanguageVersion(*m_pLoadedLanguage)) {
        const InternationalString text = u"The current language '" + m_pLoadedLanguage->getDllName() +
                                         u"' is older than the application\nPlease upgrade it\n";
        DefaultClientServices::reportIssue(text.c_str(), ClientServices::Error, false);
    }
    return result;
}

bool LanguageManager::loadLanguageForApplication() {
    InternationalString name = settings().getStringSetting(s_currentLanguageKey);
    if (name.empty()) {
        // First start: the list is made below with the default as the current language, so
        // the default is what is applied meanwhile.
        m_currentLanguage = appDefaultLanguage();
        name = stripOutName(getDllNameForLanguageId(LocaleInfo::getOsDefaultLanguageId()).c_str());
        setCurrentLanguageSetting(name);
    }
    m_currentLanguage = name;
    return loadCurrentLanguage();
}

bool LanguageManager::loadDefaultLanguage() {
    const bool result = loadAndApplyLanguage(appDefaultLanguage());
    if (result) {
        if (appDefaultLanguage().empty()) {
            VAssertDoAssertion(u"LanguageManager::loadDefaultLanguage", __LINE__, "!ms_appDefaultLanguage.empty()");
        }
        setCurrentLanguageSetting(appDefaultLanguage());
    }
    return result;
}

InternationalString LanguageManager::getCurrentLanguageDllPath() const { return getDllPath(m_currentLanguage.c_str()); }

InternationalString LanguageManager::getDefaultLanguageDllPath() const {
    if (appDefaultLanguage().empty()) {
        VAssertDoAssertion(u"LanguageManager::getDefaultLanguageDllPath", __LINE__, "!ms_appDefaultLanguage.empty()");
    }
    return getDllPath(appDefaultLanguage().c_str());
}

InternationalString LanguageManager::getNewLanguage() const {
    if (m_pNewLanguage == nullptr) {
        VAssertDoAssertion(u"LanguageManager::getNewLanguage", __LINE__, "m_pNewLanguage != NULL");
        return {};
    }
    return m_pNewLanguage->getLanguageName();
}

void LanguageManager::loadLanguageList() {
    m_haveLanguageList = true;
    loadAllDlls();
    if (!loadCurrentLanguage()) {
        VAssertDoAssertion(u"LanguageManager::loadLanguageList", __LINE__, "reloadResult");
    }
}

void LanguageManager::ensureLanguageList() {
    if (!m_haveLanguageList) {
        loadLanguageList();
    }
}

std::vector<InternationalString> LanguageManager::getLanguageList() {
    ensureLanguageList();
    std::vector<InternationalString> names;
    names.reserve(m_languageList.size());
    for (const auto& language : m_languageList) {
        names.push_back(language->getLanguageName());
    }
    return names;
}

const LanguageManager::LanguageList& LanguageManager::getLanguageListPtr() {
    ensureLanguageList();
    return m_languageList;
}

bool LanguageManager::isValidLanguage(const InternationalString& name) {
    const std::vector<InternationalString> names = getLanguageList();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const Language* LanguageManager::getLanguage(const LanguagePred& predicate) {
    ensureLanguageList();
    for (const auto& language : m_languageList) {
        if (predicate(language.get())) {
            return language.get();
        }
    }
    return nullptr;
}

const Language* LanguageManager::getLanguage(std::uint32_t id) { return getLanguage(LanguageByIdPred(id)); }

const Language* LanguageManager::getLanguage(const char16_t* name) {
    return getLanguage(LanguageByNamePred(InternationalString(name)));
}

InternationalString LanguageManager::getDllNameForLanguageId(std::uint16_t id) {
    ensureLanguageList();
    if (const Language* exact = getLanguage(static_cast<std::uint32_t>(id))) {
        return exact->getDllName();
    }
    const Language* english = nullptr;
    for (const auto& language : m_languageList) {
        const std::uint16_t primary = primaryLanguageOf(static_cast<std::uint32_t>(language->getId()));
        if (primary == kPrimaryEnglish) {
            english = language.get();
        }
        if (primary == primaryLanguageOf(id)) {
            return language->getDllName();
        }
    }
    if (english != nullptr) {
        return english->getDllName();
    }
    VAssertDoAssertion(u"LanguageManager::getDllNameForLanguageId", __LINE__, "false");
    return m_languageList.empty() ? InternationalString(u"EnglishUD") : m_languageList.front()->getDllName();
}

InternationalString LanguageManager::getDllNameForLanguageName(const char16_t* name) {
    if (const Language* language = getLanguage(name)) {
        return stripOutName(language->getDllName().c_str());
    }
    VAssertDoAssertion(u"LanguageManager::getDllNameForLanguageName", __LINE__, "false");
    return u"English";
}

InternationalString LanguageManager::getLanguageIdentifier() const {
    if (m_pLoadedLanguage == nullptr) {
        VAssertDoAssertion(u"LanguageManager::getLanguageIdentifier", __LINE__, "pLanguage != NULL");
        return {};
    }
    return m_pLoadedLanguage->getLanguageIdString();
}

std::vector<InternationalString> LanguageManager::getCurrentSupportedlLangCodes() const {
    if (m_pLoadedLanguage == nullptr) {
        VAssertDoAssertion(u"LanguageManager::getCurrentSupportedlLangCodes", __LINE__, "m_pLoadedLanguage != NULL");
        return {};
    }
    std::vector<InternationalString> codes = m_pLoadedLanguage->getInfo().getSupportedLangCodes();
    codes.push_back(m_pLoadedLanguage->getLanguageIdString());
    return codes;
}

const StringMapper& LanguageManager::getMapper() {
    if (m_pLanguageMapper == nullptr) {
        m_pLanguageMapper = std::make_unique<LanguageMapper>(*this);
    }
    return *m_pLanguageMapper;
}

void LanguageManager::setCurrentLanguageSetting(const InternationalString& name) {
    auto* currentLanguageParam = dynamic_cast<StringParam*>(settings().getEditableParam(s_currentLanguageKey));
    if (currentLanguageParam == nullptr) {
        VAssertDoAssertion(u"LanguageManager::setCurrentLanguageSetting", __LINE__, "pCurrentLanguageParam != NULL");
        return;
    }
    currentLanguageParam->setValue(name, true);
}

void LanguageManager::paramChanged(VParam& param) {
    const InternationalString value = param.toString();
    const Language* newLanguage = nullptr;
    for (const auto& language : m_languageList) {
        if (stripOutName(language->getDllName().c_str()) == value) {
            newLanguage = language.get();
            break;
        }
    }
    if (newLanguage == nullptr) {
        VAssertDoAssertion(u"LanguageManager::paramChanged", __LINE__, "pNewLanguage != NULL");
        return;
    }
    m_pNewLanguage = newLanguage;
    // The new language's support texts are known only once it is loaded, at the next start;
    // the loaded support language may go before then.
    m_pNewSupportLanguage = nullptr;
    auto* currentLanguageCodeParam = dynamic_cast<IntegerParam*>(settings().getEditableParam(s_currentLanguageCodeKey));
    if (currentLanguageCodeParam == nullptr) {
        VAssertDoAssertion(u"LanguageManager::paramChanged", __LINE__, "pCurrentLanguageCodeParam != NULL");
        return;
    }
    currentLanguageCodeParam->setValue(newLanguage->getId(), true);
}
