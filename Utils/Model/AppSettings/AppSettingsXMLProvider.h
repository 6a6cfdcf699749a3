#pragma once

#include <map>
#include <memory>
#include <set>

#include "Utils/Model/AppSettings/AppSettingsProvider.h"

class AppSettingsParamObject;
class XMLNode;

// Keeps the settings in XML files, one per file name and scope folder ("settings.config"
// and "pcSpecificSettings.config" in the common and in the program's settings folder). All
// files are read once and merged into one tree (the program's folder wins over the common
// one); every save writes each file that has settings, merged into what the file held, so
// entries this program does not know survive.
//
// An array has no single value to win: reading joins its elements from every file that
// holds them, and a save writes the joined array whole into the array's own file. So that
// reading, saving and reading again gives the same array, a save also takes the array out
// of every other file it was read from, and writes those files too (after the others).
//
// A file that cannot be read or parsed, or whose root is not the settings object, is never overwritten with this program's share
// alone: at its next save it is first kept aside as "<file>.damaged", and when it cannot
// be moved it is not written at all. Every write goes through a temporary file and a
// rename, and a failed write makes the save fail, so the settings are written again later.
//
// A file that holds a setting of a branch declared private (setPrivateBranch: the accounts'
// data check, the recovery secret) is written for its owner alone (0600) from its first
// byte, and its folder is closed to others' writes.
class AppSettingsXMLProvider : public AppSettingsProvider {
public:
    AppSettingsXMLProvider();
    ~AppSettingsXMLProvider() override;
    AppSettingsXMLProvider(const AppSettingsXMLProvider&) = delete;
    AppSettingsXMLProvider& operator=(const AppSettingsXMLProvider&) = delete;

    bool serializeSettings(const ScopeMap& scopes, const AppSettingsParamObject& root) override;
    bool deserializeSettings(AppSettingsParamObject& root, const VParamKey& fullKey,
                             const NameList& arraySettingNames) override;
    const char16_t* getValueBySerializationName(const NameList& names) const override;
    bool removeValueBySerializationName(const NameList& names) override;

    // The merged tree as read (null before reading or when no file was read).
    const XMLNode* getMergedTree() const { return m_pXMLRoot.get(); }

private:
    // rootName: the settings root's name; a file whose root is not that settings object is
    // not this program's settings file and is treated as unreadable.
    std::unique_ptr<XMLNode> loadAndMergeXMLSettingsFiles(const InternationalString& rootName);
    // Fills the settings below the full key from the merged tree; exceptions of a value
    // that cannot be read pass to the caller.
    bool assignStoredSettings(AppSettingsParamObject& root, const VParamKey& fullKey) const;
    std::vector<InternationalString> getUniqueSettingFilenames() const;
    void mergeXMLNodes(XMLNode& dest, const XMLNode& src, bool replaceArrays) const;
    bool isArraySetting(const char16_t* name) const;
    // holdsPrivate: whether the share holds a setting of a private branch.
    std::unique_ptr<XMLNode> serializeFilteredParamObject(const AppSettingsParamObject& root, const ScopeMap& scopes,
                                                          const InternationalString& fileName, int scope,
                                                          bool& holdsPrivate) const;
    bool writeFile(const InternationalString& path, const XMLNode& tree);
    // Writes the stored tree of a file; logs a failure.
    bool writeStoredFile(const InternationalString& path);
    // Takes the elements of the tree's arrays out of every stored file tree.
    void takeArraysOutOfStoredFiles(const AppSettingsParamObject& root);
    void forgetFiles();

    std::unique_ptr<XMLNode> m_pXMLRoot;
    std::map<InternationalString, std::unique_ptr<XMLNode>> m_individualSettingsFiles;
    // Files that exist but could not be read: kept aside before they are written.
    std::set<InternationalString> m_unreadableFiles;
    // Files whose stored tree lost array elements and that are not written yet.
    std::set<InternationalString> m_filesLosingArrays;
    // Files that have held a setting of a private branch: written owner-only (0600) in a
    // folder closed to others' writes, from then on.
    std::set<InternationalString> m_privateFiles;
    bool m_haveLoadedFiles = false;
    NameList m_arraySettingNames;
};
