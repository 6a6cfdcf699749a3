#include "Utils/Model/AppSettings/AppSettingsTree.h"

#include "Utils/Model/AppDirectories/AppDirectories.h"
#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsPersister.h"
#include "Utils/Model/AppSettings/NearestAncestor.h"
#include "Utils/Model/Database/DatabaseSqlite/SettingsDatabase.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/AlphaColorParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/VParamNameList.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <algorithm>
#include <cwctype>
#include <limits>

namespace {

constexpr const char16_t* kRootName = u"Settings";

bool sameFileIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return std::towupper(static_cast<wint_t>(x)) == std::towupper(static_cast<wint_t>(y));
           });
}

// Collects the names under which array elements are stored, depth first.
void appendArraySettingsFrom(const AbstractParamInfo& schema, AppSettingsProvider::NameList& names) {
    const AbstractParamInfoList* infos = schema.getParamList();
    if (infos == nullptr) {
        return;
    }
    for (const AbstractParamInfo* info : *infos) {
        if (dynamic_cast<const ObjectClassInfo*>(info) != nullptr) {
            appendArraySettingsFrom(*info, names);
        } else if (const auto* array = dynamic_cast<const ArrayParamInfo*>(info)) {
            const AbstractParamInfo& element = array->getDefaultParamInfo();
            names.emplace_back(element.getSerializationName());
            if (dynamic_cast<const ObjectClassInfo*>(&element) != nullptr) {
                appendArraySettingsFrom(element, names);
            } else if (dynamic_cast<const VParamInfo*>(&element) == nullptr) {
                VAssertDoAssertion(u"AppSettingsManager::appendArraySettingsFrom", __LINE__, "false");
            }
        }
    }
}

// The declaration the names lead to, from a schema; null when none.
const AbstractParamInfo* findBySerializationNames(const AbstractParamInfo& schema, const AppSettingsProvider::NameList& names,
                                                  std::size_t index) {
    if (index >= names.size()) {
        VAssertDoAssertion(u"AppSettingsManager::getParamInfoSerializationName", __LINE__,
                           "serializationName.size() > currentIndex");
        return nullptr;
    }
    const InternationalString& name = names[index];
    if (name.empty()) {
        VAssertDoAssertion(u"AppSettingsManager::getParamInfoSerializationName", __LINE__, "!name.empty()");
        return nullptr;
    }
    const AbstractParamInfoList* infos = schema.getParamList();
    if (infos == nullptr) {
        return nullptr;
    }
    for (const AbstractParamInfo* info : *infos) {
        const char16_t* serializationName = info != nullptr ? info->getSerializationName() : nullptr;
        if (serializationName != nullptr && name == serializationName) {
            return index + 1 == names.size() ? info : findBySerializationNames(*info, names, index + 1);
        }
    }
    return nullptr;
}

}  // namespace

AppSettingsTree::AppSettingsTree(std::shared_ptr<RelativeTimerService> saveTimer)
    : m_pRootAppSettingsInfo(std::make_unique<AppSettingsObjectClassInfo>(kRootName, AppSettings::MainAppSettingsInfo)) {
    m_scopes[VParamKey(AppSettings::MainAppSettingsInfo)] = m_defaultScope;
    if (saveTimer == nullptr) {
        saveTimer = std::make_shared<TimerManagerTimerService>();
    }
    m_pAppSettingsPersister = std::make_unique<AppSettingsPersister>([this] { return saveSettings(); }, saveTimer);
    addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"Preferences", kPreferencesId), AppSettings::CommonScope);
    auto pathInfo = std::make_unique<StringParamInfo>(kRecentFilesId, u"Path", -1, u"Path", false, false, 0,
                                                      std::numeric_limits<std::int32_t>::max(), nullptr);
    addAppSetting(std::make_unique<ArrayParamInfo>(std::move(pathInfo), 0, 0, MAX_RECENT_FILE_COUNT),
                  AppSettings::UseParentScope);
}

AppSettingsTree::~AppSettingsTree() {
    // Nothing that changed is lost when the program ends; what cannot be written now is
    // reported by the persister as it goes.
    m_pAppSettingsPersister->saveSettingChanges();
    if (m_pRootAppSettings != nullptr) {
        m_pAppSettingsPersister->stopListeningToSettings(*m_pRootAppSettings);
    }
    m_pAppSettingsPersister.reset();
    m_providers.clear();
    m_pRootAppSettings.reset();
    m_pRootAppSettingsInfo.reset();
}

VParamKey AppSettingsTree::getFullPathKey(const VParamKey& key) {
    VParamKey full = key;
    full.addTopLevel(AppSettings::MainAppSettingsInfo);
    return full;
}

// ---- declaring ------------------------------------------------------------------------------

void AppSettingsTree::addAppSetting(std::unique_ptr<AbstractParamInfo> info, int scope) {
    if (info == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addAppSetting", __LINE__, "pAppSettingInfo != NULL");
        return;
    }
    const std::uint16_t id = info->getId();
    if (getParamInfoByKey(VParamKey(id)) != nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addAppSetting", __LINE__,
                           "getParamInfoByKey(appSettingInfo.getId()) == NULL");
        return;
    }
    if (const auto* value = dynamic_cast<const VParamInfo*>(info.get())) {
        VParamNameList::getReference().addVParamInfo(*value);
    }
    m_pRootAppSettingsInfo->extendParameter(std::move(info));
    if (scope != AppSettings::UseParentScope && scope != m_defaultScope) {
        m_scopes[getFullPathKey(VParamKey(id))] = scope;
    }
}

void AppSettingsTree::addChildAppSetting(std::unique_ptr<AbstractParamInfo> info, const VParamKey& parentKey, int scope) {
    if (info == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addChildAppSetting", __LINE__, "pAppSettingInfo != NULL");
        return;
    }
    VParamKey newSettingKey = parentKey;
    newSettingKey.addLevel(info->getId());
    if (getParamInfoByKey(newSettingKey) != nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addChildAppSetting", __LINE__, "getParamInfoByKey(newSettingKey) == NULL");
        return;
    }
    // The tree owns its schemas: the parent's declaration may be extended.
    auto* pParentInfo = const_cast<AppSettingsObjectClassInfo*>(
        dynamic_cast<const AppSettingsObjectClassInfo*>(getParamInfoByKey(parentKey)));
    if (pParentInfo == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addChildAppSetting", __LINE__, "pParentInfo != NULL");
        return;
    }
    if (const auto* value = dynamic_cast<const VParamInfo*>(info.get())) {
        VParamNameList::getReference().addVParamInfo(*value);
    }
    pParentInfo->extendParameter(std::move(info));
    if (scope != AppSettings::UseParentScope && scope != getScope(parentKey)) {
        m_scopes[getFullPathKey(newSettingKey)] = scope;
    }
}

void AppSettingsTree::addChildAppSetting(const AbstractParamInfo& settingInfo, const VParamKey& parentKey, int scope) {
    const auto* value = dynamic_cast<const VParamInfo*>(&settingInfo);
    if (value == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addChildAppSetting", __LINE__, "dynamic_cast<const VParamInfo*>(&settingInfo) != NULL");
        return;
    }
    addChildAppSetting(value->clone(), parentKey, scope);
}

void AppSettingsTree::addSettingsProvider(std::unique_ptr<AppSettingsProvider> provider) {
    if (provider != nullptr) {
        for (const VParamKey& key : m_privateSettings) {
            provider->setPrivateBranch(key);
        }
        m_providers.push_back(std::move(provider));
    }
}

void AppSettingsTree::keepSettingPrivate(const VParamKey& key) {
    m_privateSettings.push_back(key);
    for (const auto& provider : m_providers) {
        provider->setPrivateBranch(key);
    }
}

const AbstractParamInfo* AppSettingsTree::getParamInfoByKey(const VParamKey& key) const {
    const AbstractParamInfo* info = m_pRootAppSettingsInfo.get();
    VParamKey remaining = key;
    while (true) {
        const AbstractParamInfo* next = nullptr;
        if (const auto* schema = dynamic_cast<const ObjectClassInfo*>(info)) {
            next = schema->getParamInfoById(remaining.getTopLevelId());
        } else if (const auto* array = dynamic_cast<const ArrayParamInfo*>(info)) {
            next = &array->getDefaultParamInfo();
        }
        if (next == nullptr || !remaining.isMultiLevel()) {
            return next;
        }
        remaining.popTop();
        info = next;
    }
}

int AppSettingsTree::getScope(const VParamKey& key) const {
    const auto it = findNearestAncestorEntry(m_scopes, getFullPathKey(key));
    if (it == m_scopes.end()) {
        VAssertDoAssertion(u"AppSettingsManager::getScope", __LINE__, "false");
        return m_defaultScope;
    }
    return it->second;
}

// ---- the tree -------------------------------------------------------------------------------

void AppSettingsTree::ensureRoot() {
    if (m_pRootAppSettings != nullptr) {
        return;
    }
    std::unique_ptr<ParamObject> root = m_pRootAppSettingsInfo->createParamObject();
    m_pRootAppSettings.reset(static_cast<AppSettingsParamObject*>(root.release()));
    loadSettings(VParamKey(AppSettings::MainAppSettingsInfo));
    m_pAppSettingsPersister->listenForChangesToSettings(*m_pRootAppSettings);
}

AbstractParam* AppSettingsTree::getExistingParam(const VParamKey& key) {
    ensureRoot();
    VParamKey lookup = key;
    return const_cast<AbstractParam*>(m_pRootAppSettings->getParam(lookup));
}

void AppSettingsTree::createMissingGroupParameters(const VParamKey& key, AbstractParam& param) {
    auto* group = dynamic_cast<AppSettingsParamObject*>(&param);
    if (group == nullptr || group->getParamCount() >= group->getObjClassInfo().getParamCount()) {
        return;
    }
    const AbstractParamInfoList* infos = group->getObjClassInfo().getParamList();
    if (infos == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::getParam", __LINE__, "paramList != NULL");
        return;
    }
    for (const AbstractParamInfo* info : *infos) {
        VParamKey childKey = key;
        childKey.addLevel(info->getId());
        VParamKey lookup = childKey;
        if (m_pRootAppSettings->getParam(lookup) == nullptr) {
            createParam(childKey);
        }
    }
}

AbstractParam* AppSettingsTree::createParam(const VParamKey& key) {
    if (m_pRootAppSettings == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::createParam", __LINE__, "m_pRootAppSettings != NULL");
        return nullptr;
    }
    // The nearest existing group above the key; the working key ends at the highest missing level.
    VParamKey working = key;
    AppSettingsParamObject* group = m_pRootAppSettings.get();
    while (working.isMultiLevel()) {
        VParamKey parent = working;
        parent.popBottom();
        VParamKey lookup = parent;
        if (auto* found = dynamic_cast<AppSettingsParamObject*>(const_cast<AbstractParam*>(m_pRootAppSettings->getParam(lookup)))) {
            group = found;
            break;
        }
        working = parent;
    }
    AbstractParam* created = group->createParameter(working.getBottomLevelId());
    if (created == nullptr) {
        return nullptr;
    }
    m_pAppSettingsPersister->listenForChangesToSettings(*created);
    loadSettings(getFullPathKey(working));
    if (working == key) {
        return getExistingParam(key);
    }
    return getParamCreating(key);
}

AbstractParam* AppSettingsTree::getParamCreating(const VParamKey& key) {
    if (getParamInfoByKey(key) == nullptr) {
        return nullptr;
    }
    if (AbstractParam* existing = getExistingParam(key)) {
        createMissingGroupParameters(key, *existing);
        return existing;
    }
    if (key.getTopLevelId() == kRecentFilesId) {
        return nullptr;  // recent-file entries exist only as stored
    }
    AbstractParam* created = createParam(key);
    if (created == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::getParam", __LINE__, "pParam != NULL");
    }
    return created;
}

const AbstractParam* AppSettingsTree::getParam(const VParamKey& key) const {
    // Reading a setting may create its parameter: the tree is filled in lazily.
    return const_cast<AppSettingsTree*>(this)->getParamCreating(key);
}

AbstractParam* AppSettingsTree::getEditableParam(const VParamKey& key) { return getParamCreating(key); }

bool AppSettingsTree::hasSettingBeenAdded(const VParamKey& key) {
    if (getParamInfoByKey(key) == nullptr) {
        return false;
    }
    return getExistingParam(key) != nullptr;
}

// ---- loading and saving ---------------------------------------------------------------------

AppSettingsTree::NameList AppSettingsTree::getArraySettings() const {
    NameList names;
    appendArraySettingsFrom(*m_pRootAppSettingsInfo, names);
    return names;
}

void AppSettingsTree::loadSettings(const VParamKey& fullKey) {
    if (m_pRootAppSettings == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::loadSettings", __LINE__, "m_pRootAppSettings != NULL");
        return;
    }
    m_pAppSettingsPersister->ignoreSettingChanges(true);
    const NameList names = getArraySettings();
    if (m_pLoadingProvider != nullptr) {
        m_pLoadingProvider->deserializeSettings(*m_pRootAppSettings, fullKey, names);
    } else {
        for (const auto& provider : m_providers) {
            if (provider->deserializeSettings(*m_pRootAppSettings, fullKey, names)) {
                m_pLoadingProvider = provider.get();
                break;
            }
        }
    }
    m_pAppSettingsPersister->ignoreSettingChanges(false);
    updateRecentFiles();
}

bool AppSettingsTree::saveSettings() {
    if (m_pRootAppSettings == nullptr) {
        return true;
    }
    if (m_providers.empty()) {
        VAssertDoAssertion(u"AppSettingsManager::saveSettings", __LINE__, "!m_providers.empty()");
        return false;
    }
    return m_providers.front()->serializeSettings(m_scopes, *m_pRootAppSettings);
}

bool AppSettingsTree::saveSettingChanges() { return m_pAppSettingsPersister->saveSettingChanges(); }

bool AppSettingsTree::haveSettingsChanged() const { return m_pAppSettingsPersister->haveSettingsChanged(); }

// ---- typed access ---------------------------------------------------------------------------

template <class Param>
Param* AppSettingsTree::findTyped(const VParamKey& key, const char16_t* function, int line, const char* expression) {
    auto* param = dynamic_cast<Param*>(getParamCreating(key));
    if (param == nullptr) {
        VAssertDoAssertion(function, line, expression);
    }
    return param;
}

bool AppSettingsTree::getBoolSetting(const VParamKey& key) {
    const auto* param = findTyped<BoolParam>(key, u"AppSettingsManager::getBoolSetting", __LINE__, "pBoolParam != NULL");
    if (param == nullptr) {
        return false;
    }
    if (param->isEmpty()) {
        VAssertDoAssertion(u"AppSettingsManager::getBoolSetting", __LINE__, "!isEmpty()");
    }
    return param->getValue();
}

std::int32_t AppSettingsTree::getIntegerSetting(const VParamKey& key) {
    const auto* param =
        findTyped<IntegerParam>(key, u"AppSettingsManager::getIntegerSetting", __LINE__, "pIntegerParam != NULL");
    if (param == nullptr) {
        return 0;
    }
    if (param->isEmpty()) {
        VAssertDoAssertion(u"AppSettingsManager::getIntegerSetting", __LINE__, "!isEmpty()");
    }
    return param->getValue();
}

InternationalString AppSettingsTree::getStringSetting(const VParamKey& key) {
    const auto* param =
        findTyped<StringParam>(key, u"AppSettingsManager::getStringSetting", __LINE__, "pStringParam != NULL");
    return param != nullptr ? param->getValue() : InternationalString();
}

AlphaColor AppSettingsTree::getColorSetting(const VParamKey& key) {
    const auto* param =
        findTyped<AlphaColorParam>(key, u"AppSettingsManager::getColorSetting", __LINE__, "pColorParam != NULL");
    return param != nullptr ? param->getAlphaColor() : AlphaColor(0, 255);
}

void AppSettingsTree::setBoolSetting(const VParamKey& key, bool value) {
    if (auto* param = findTyped<BoolParam>(key, u"AppSettingsManager::setBoolSetting", __LINE__, "pBoolParam != NULL")) {
        param->setValue(value, true);
    }
}

void AppSettingsTree::setIntegerSetting(const VParamKey& key, std::int32_t value) {
    if (auto* param =
            findTyped<IntegerParam>(key, u"AppSettingsManager::setIntegerSetting", __LINE__, "pIntegerParam != NULL")) {
        param->setValue(value, true);
    }
}

void AppSettingsTree::setStringSetting(const VParamKey& key, const char16_t* text) {
    if (auto* param =
            findTyped<StringParam>(key, u"AppSettingsManager::setStringSetting", __LINE__, "pStringParam != NULL")) {
        param->fromString(text);
    }
}

// ---- listeners ------------------------------------------------------------------------------

void AppSettingsTree::addVParamListener(const VParamKey& key, VParamListener& listener) {
    if (const auto* param = findTyped<VParam>(key, u"AppSettingsManager::addVParamListener", __LINE__, "pParam != NULL")) {
        param->addVParamListener(listener);
    }
}

void AppSettingsTree::removeVParamListener(const VParamKey& key, VParamListener& listener) {
    if (const auto* param = findTyped<VParam>(key, u"AppSettingsManager::removeVParamListener", __LINE__, "pParam != NULL")) {
        param->removeVParamListener(listener);
    }
}

void AppSettingsTree::addParamObjectListener(const VParamKey& key, ParamObjectListener& listener) {
    if (auto* group =
            findTyped<ParamObject>(key, u"AppSettingsManager::addParamObjectListener", __LINE__, "pParamObject != NULL")) {
        group->addParamObjectListener(listener);
    }
}

void AppSettingsTree::removeParamObjectListener(const VParamKey& key, ParamObjectListener& listener) {
    if (auto* group = findTyped<ParamObject>(key, u"AppSettingsManager::removeParamObjectListener", __LINE__,
                                             "pParamObject != NULL")) {
        group->removeParamObjectListener(listener);
    }
}

// ---- recent files ---------------------------------------------------------------------------

std::vector<InternationalString> AppSettingsTree::getRecentFiles() const {
    // The list is read from the settings files with the tree: a first question reads them.
    const_cast<AppSettingsTree*>(this)->ensureRoot();
    return m_recentFiles;
}

bool AppSettingsTree::addMostRecentFile(const char16_t* path) {
    // Read the stored list first: reading it later would replace the list changed here.
    ensureRoot();
    InternationalString entry(path);
    FileMethods::normalisePath(entry);
    if (entry.empty()) {
        // An empty entry would end the stored list early and lose every entry after it.
        return false;
    }
    const auto found = std::find_if(m_recentFiles.begin(), m_recentFiles.end(),
                                    [&entry](const InternationalString& known) { return sameFileIgnoringCase(known, entry); });
    if (found == m_recentFiles.begin() && found != m_recentFiles.end()) {
        return false;
    }
    if (found != m_recentFiles.end()) {
        m_recentFiles.erase(found);
    }
    m_recentFiles.insert(m_recentFiles.begin(), entry);
    if (m_recentFiles.size() > static_cast<std::size_t>(MAX_RECENT_FILE_COUNT)) {
        m_recentFiles.resize(MAX_RECENT_FILE_COUNT);
    }
    updateRecentFileParams();
    if (m_pAppSettingsPersister->haveSettingsChanged()) {
        m_pAppSettingsPersister->saveSettingChanges();
    } else if (!saveSettings()) {
        // The list's elements are not watched: count the failed save as a waiting change.
        m_pAppSettingsPersister->objectParamsChanged(*m_pRootAppSettings, {});
    }
    return true;
}

void AppSettingsTree::updateRecentFileParams() {
    auto* list = dynamic_cast<ArrayParam*>(getParamCreating(VParamKey(kRecentFilesId)));
    if (list == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::updateRecentFileParams", __LINE__, "false");
        return;
    }
    // The stored list holds exactly the entries of the list in memory, newest first.
    list->setSize(static_cast<std::int32_t>(m_recentFiles.size()));
    for (std::size_t i = 0; i < m_recentFiles.size(); ++i) {
        auto* element = dynamic_cast<StringParam*>((*list)[static_cast<std::int32_t>(i)]);
        if (element == nullptr) {
            VAssertDoAssertion(u"AppSettingsManager::updateRecentFileParams", __LINE__, "false");
            return;
        }
        element->setValue(m_recentFiles[i], true);
    }
}

void AppSettingsTree::updateRecentFiles() {
    m_recentFiles.clear();
    if (m_pRootAppSettings == nullptr) {
        return;
    }
    for (std::uint16_t i = 0; i < MAX_RECENT_FILE_COUNT; ++i) {
        VParamKey key{kRecentFilesId, i};
        const AbstractParam* entry = m_pRootAppSettings->getParam(key);
        const InternationalString text = entry != nullptr ? entry->toString() : InternationalString();
        if (text.empty()) {
            break;
        }
        m_recentFiles.push_back(text);
    }
}

// ---- stored values by name ------------------------------------------------------------------

const char16_t* AppSettingsTree::getValueBySerializationName(const NameList& names) const {
    if (m_pRootAppSettings == nullptr || m_pLoadingProvider == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::getValueBySerializationName", __LINE__, "false");
        return nullptr;
    }
    return m_pLoadingProvider->getValueBySerializationName(names);
}

bool AppSettingsTree::removeValueBySerializationName(const NameList& names) {
    if (m_pRootAppSettings == nullptr || findBySerializationNames(*m_pRootAppSettingsInfo, names, 0) != nullptr ||
        m_pLoadingProvider == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::removeValueBySerializationName", __LINE__, "false");
        return false;
    }
    return m_pLoadingProvider->removeValueBySerializationName(names);
}

// ---- settings database ----------------------------------------------------------------------

std::unique_ptr<SettingsDatabase> AppSettingsTree::getSettingsDb(AppSettings::AppSettingsScope scope) const {
    InternationalString folder;
    if (scope == AppSettings::CommonScope) {
        folder = AppDirectories::getCommonSettingsDir();
    } else if (scope == AppSettings::AppSpecificScope) {
        folder = AppDirectories::getAppSpecificSettingsDir();
    } else {
        VAssertDoAssertion(u"AppSettingsManager::getSettingsDb", __LINE__, "false");
        return nullptr;
    }
    return SettingsDatabase::open(folder + u"settings.db");
}
