#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Utils/Model/AppSettings/AppSettingsProvider.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/VParam/Kinds/AlphaColor.h"

class AbstractParam;
class AppSettingsObjectClassInfo;
class AppSettingsParamObject;
class AppSettingsPersister;
class ParamObjectListener;
class SettingsDatabase;
class RelativeTimerService;

// The application's settings manager: every setting of the program in one tree of
// parameters. Each part of the program declares its settings once (a group is an
// AppSettingsObjectClassInfo, a single setting a value or array description); a setting's
// parameter is created on first use and filled from the settings files through the
// provider; changes are written back a quiet period after the last one, at once when
// asked, and whatever is still waiting when the manager goes.
//
// Keys name a setting from its top-level group down, without the root's id. Scopes: 0 the
// parent's, 1 the folder shared by the maker's programs, 2 this program's folder (the
// root's). Made as a shared object (the services hold it so), it lets single instances that
// may outlive it keep a weak reference.
class AppSettingsTree : public AppSettingsManager, public std::enable_shared_from_this<AppSettingsTree> {
public:
    static constexpr int MAX_RECENT_FILE_COUNT = 16;
    static constexpr std::uint16_t kPreferencesId = 200;
    static constexpr std::uint16_t kRecentFilesId = 202;

    using NameList = AppSettingsProvider::NameList;

    // The save timer defaults to the process's timer service.
    explicit AppSettingsTree(std::shared_ptr<RelativeTimerService> saveTimer = nullptr);
    // Writes what is still waiting, then lets go of the tree.
    ~AppSettingsTree() override;
    AppSettingsTree(const AppSettingsTree&) = delete;
    AppSettingsTree& operator=(const AppSettingsTree&) = delete;

    // Declaring settings; the tree owns the descriptions from then on.
    void addAppSetting(std::unique_ptr<AbstractParamInfo> info, int scope);
    void addChildAppSetting(std::unique_ptr<AbstractParamInfo> info, const VParamKey& parentKey, int scope);
    // A value description given by reference is copied; groups and arrays are declared owned.
    void addChildAppSetting(const AbstractParamInfo& settingInfo, const VParamKey& parentKey, int scope) override;

    void addSettingsProvider(std::unique_ptr<AppSettingsProvider> provider);
    // The setting (or group) holds secrets: every provider, those added later included,
    // keeps the files that store it for their owner alone.
    void keepSettingPrivate(const VParamKey& key);
    std::vector<std::unique_ptr<AppSettingsProvider>>& getProviders() { return m_providers; }

    // The setting's parameter, created and loaded on first use; null when not declared.
    const AbstractParam* getParam(const VParamKey& key) const override;
    const AbstractParam* getParam(std::uint16_t id) const { return getParam(VParamKey(id)); }
    AbstractParam* getEditableParam(const VParamKey& key) override;
    const AbstractParamInfo* getParamInfoByKey(const VParamKey& key) const;
    // Declared and its parameter already in the tree (creates the root, never the setting).
    bool hasSettingBeenAdded(const VParamKey& key);
    int getScope(const VParamKey& key) const;

    bool getBoolSetting(const VParamKey& key);
    std::int32_t getIntegerSetting(const VParamKey& key) override;
    InternationalString getStringSetting(const VParamKey& key) override;
    AlphaColor getColorSetting(const VParamKey& key);
    void setBoolSetting(const VParamKey& key, bool value);
    void setIntegerSetting(const VParamKey& key, std::int32_t value) override;
    void setStringSetting(const VParamKey& key, const char16_t* text) override;

    void addVParamListener(const VParamKey& key, VParamListener& listener) override;
    void removeVParamListener(const VParamKey& key, VParamListener& listener) override;
    void addParamObjectListener(const VParamKey& key, ParamObjectListener& listener);
    void removeParamObjectListener(const VParamKey& key, ParamObjectListener& listener);

    // Puts the path first in the recent-file list (newest first, at most 16); true when the
    // list changed (callers then rebuild their menus). The list is saved at once.
    bool addMostRecentFile(const char16_t* path);
    // The list as stored (read first when no setting has been read yet).
    std::vector<InternationalString> getRecentFiles() const;

    // Stored values of settings no longer declared, by the names from the top-level group down.
    const char16_t* getValueBySerializationName(const NameList& names) const;
    bool removeValueBySerializationName(const NameList& names);

    // Saves now when a change is waiting; false when the save failed (it is tried again later).
    bool saveSettingChanges();
    bool haveSettingsChanged() const;

    // The database "settings.db" of the scope's settings folder (scope 1 or 2), opened and
    // created when missing; the caller owns it. Null for another scope; raises
    // SettingsDatabaseException when it cannot be opened.
    std::unique_ptr<SettingsDatabase> getSettingsDb(AppSettings::AppSettingsScope scope) const;

private:
    AbstractParam* getParamCreating(const VParamKey& key);
    AbstractParam* getExistingParam(const VParamKey& key);
    AbstractParam* createParam(const VParamKey& key);
    void createMissingGroupParameters(const VParamKey& key, AbstractParam& param);
    void ensureRoot();
    static VParamKey getFullPathKey(const VParamKey& key);
    NameList getArraySettings() const;
    void loadSettings(const VParamKey& fullKey);
    bool saveSettings();
    void updateRecentFileParams();
    void updateRecentFiles();
    template <class Param>
    Param* findTyped(const VParamKey& key, const char16_t* function, int line, const char* expression);

    std::unique_ptr<AppSettingsObjectClassInfo> m_pRootAppSettingsInfo;
    std::unique_ptr<AppSettingsParamObject> m_pRootAppSettings;
    std::map<VParamKey, int> m_scopes;
    int m_defaultScope = AppSettings::AppSpecificScope;
    std::vector<std::unique_ptr<AppSettingsProvider>> m_providers;
    std::vector<VParamKey> m_privateSettings;
    std::unique_ptr<AppSettingsPersister> m_pAppSettingsPersister;
    AppSettingsProvider* m_pLoadingProvider = nullptr;
    std::vector<InternationalString> m_recentFiles;
};
