#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"

#include "Platform/Posix/PrivateFolder.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLDeserializer.h"
#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/AppSettings/AppSettingsXMLSerializer.h"
#include "Utils/Model/AppSettings/ArraySettingPlaces.h"
#include "Utils/Model/AppSettings/SettingsValueCheck.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/XML/XMLFileWalker.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLSaxParser.h"
#include "Utils/Model/XML/XMLWriter.h"

#include <algorithm>

namespace {

constexpr const char16_t* kNameAttribute = u"name";
constexpr int kScopesInFileOrder[] = {AppSettings::CommonScope, AppSettings::AppSpecificScope};

const std::shared_ptr<VLogger>& settingsLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"AppSettings");
    return logger;
}

constexpr std::uint32_t kPrivateFilePermissions = 0600;

// The folder of a file with secrets is made, or kept, so that no one else may add, replace
// or remove files in it; where that cannot be done the file is still written, owner-only.
void keepFolderClosedToOthers(const InternationalString& folder) {
    if (!orv::posix::makeFolderClosedToOthers(folder.toUtf8())) {
        settingsLogger()->logVARGS(VLogger::Warn, u"AppSettingsXMLProvider::serializeSettings", __LINE__,
                                   u"The settings folder %s is writable by other users.", folder);
    }
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
               return upper(x) == upper(y);
           });
}

// Whether a parsed file is a settings file: its root is the "paramObject" of the settings root.
bool isSettingsRoot(const XMLNode& tree, const InternationalString& rootName) {
    const char16_t* name = tree.getAttribute(kNameAttribute);
    return tree.getNameStr() == ParamObjectXMLSerializer::getParamObjectString() && name != nullptr && rootName == name;
}

XMLNode* childElementAt(const XMLNode& node, int index) { return dynamic_cast<XMLNode*>(node.getChildAt(index)); }

// The element reached from the root by the names, or null.
XMLNode* findByNames(XMLNode& root, const AppSettingsProvider::NameList& names) {
    if (names.empty()) {
        // No name leads to no stored value: the root holds none of its own.
        VAssertDoAssertion(u"AppSettingsXMLProvider::findByNames", __LINE__, "serializationName.size() > currentIndex");
        return nullptr;
    }
    XMLNode* node = &root;
    for (const InternationalString& name : names) {
        if (name.empty()) {
            VAssertDoAssertion(u"AppSettingsXMLProvider::findByNames", __LINE__, "!name.empty()");
            return nullptr;
        }
        node = node->getChildByAttribute(kNameAttribute, name.c_str());
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

// Removes the leaf the names lead to from a tree; a group with children stays.
bool removeLeaf(XMLNode& root, const AppSettingsProvider::NameList& names) {
    XMLNode* node = findByNames(root, names);
    if (node == nullptr) {
        return false;
    }
    if (node->getChildCount() > 0) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::removeValueBySerializationName", __LINE__, "false");
        return false;
    }
    XMLNode* parent = dynamic_cast<XMLNode*>(node->getParent());
    for (int i = 0; parent != nullptr && i < parent->getChildCount(); ++i) {
        if (parent->getChildAt(i) == node) {
            parent->removeChildAt(i);
            return true;
        }
    }
    return false;
}

}  // namespace

AppSettingsXMLProvider::AppSettingsXMLProvider() = default;
AppSettingsXMLProvider::~AppSettingsXMLProvider() = default;

std::vector<InternationalString> AppSettingsXMLProvider::getUniqueSettingFilenames() const {
    std::vector<InternationalString> names;
    for (const auto& [key, name] : getBranchSpecificPathMap()) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool AppSettingsXMLProvider::isArraySetting(const char16_t* name) const {
    return name != nullptr &&
           std::find(m_arraySettingNames.begin(), m_arraySettingNames.end(), std::u16string_view(name)) !=
               m_arraySettingNames.end();
}

void AppSettingsXMLProvider::mergeXMLNodes(XMLNode& dest, const XMLNode& src, bool replaceArrays) const {
    if (dest.getNameStr() != src.getNameStr()) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::mergeXMLNodes", __LINE__,
                           "destNode.getNameStr() == srcNode.getName()");
    }
    dest.setValue(src.getValueStr());
    for (const auto& [name, value] : src.getAttributes()) {
        dest.setAttribute(name.c_str(), value.c_str());
    }
    if (replaceArrays) {
        for (int i = dest.getChildCount() - 1; i >= 0; --i) {
            const XMLNode* child = childElementAt(dest, i);
            if (child != nullptr && isArraySetting(child->getAttribute(kNameAttribute))) {
                dest.removeChildAt(i);
            }
        }
    }
    for (int i = 0; i < src.getChildCount(); ++i) {
        const XMLNode* srcChild = childElementAt(src, i);
        if (srcChild == nullptr) {
            VAssertDoAssertion(u"AppSettingsXMLProvider::mergeXMLNodes", __LINE__, "pSrcChild != NULL");
            continue;
        }
        const char16_t* name = srcChild->getAttribute(kNameAttribute);
        XMLNode* destChild = nullptr;
        // Named entries are matched and updated in place; array elements, and entries
        // without a name (from a foreign file), are always added.
        if (name != nullptr && !isArraySetting(name)) {
            destChild = dest.getChildByAttribute(kNameAttribute, name);
        }
        if (destChild == nullptr) {
            auto created = std::make_unique<XMLNode>(srcChild->getName());
            destChild = created.get();
            dest.insertChildAt(std::move(created), std::min(i, dest.getChildCount()));
        }
        mergeXMLNodes(*destChild, *srcChild, replaceArrays);
        if (name != nullptr) {
            const char16_t* destName = destChild->getAttribute(kNameAttribute);
            if (destName == nullptr || !equalIgnoringCase(name, destName)) {
                VAssertDoAssertion(u"AppSettingsXMLProvider::mergeXMLNodes", __LINE__,
                                   "pSrcAttr != NULL && pDestAttr != NULL && INTERNATIONAL_STRICMP(pSrcAttr, pDestAttr) == 0");
            }
        }
    }
}

std::unique_ptr<XMLNode> AppSettingsXMLProvider::loadAndMergeXMLSettingsFiles(const InternationalString& rootName) {
    if (!m_individualSettingsFiles.empty()) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::loadAndMergeXMLSettingsFiles", __LINE__,
                           "m_individualSettingsFiles.empty()");
    }
    std::unique_ptr<XMLNode> merged;
    const std::vector<InternationalString>& folders = getScopeSpecificPathList();
    for (const InternationalString& fileName : getUniqueSettingFilenames()) {
        for (const int scope : kScopesInFileOrder) {
            if (static_cast<std::size_t>(scope) >= folders.size() || folders[static_cast<std::size_t>(scope)].empty()) {
                continue;
            }
            const InternationalString path = FileMethods::appendPath(folders[static_cast<std::size_t>(scope)].c_str(),
                                                                     fileName.c_str());
            if (!FileMethods::doesFileExist(path.c_str())) {
                continue;
            }
            try {
                XMLParseError error;
                std::unique_ptr<XMLNode> tree = XMLParser::parse(path.c_str(), &error);
                // A file of another kind would take this program's settings in at every save
                // and never give them back: it is kept aside like a damaged one.
                if (tree == nullptr || error.failed || !isSettingsRoot(*tree, rootName)) {
                    m_unreadableFiles.insert(path);
                    const std::shared_ptr<VLogger>& logger = settingsLogger();
                    if (logger->isErrorEnabled()) {
                        logger->logVARGS(VLogger::Error, u"AppSettingsXMLProvider::loadAndMergeXMLSettingsFiles",
                                         __LINE__, u"Unreadable settings file: %s", path);
                    }
                    continue;
                }
                if (merged == nullptr) {
                    merged = std::make_unique<XMLNode>(tree->getName());
                }
                mergeXMLNodes(*merged, *tree, false);
                if (m_individualSettingsFiles.count(path) != 0) {
                    VAssertDoAssertion(u"AppSettingsXMLProvider::loadAndMergeXMLSettingsFiles", __LINE__,
                                       "m_individualSettingsFiles.find(settingsFilename) == m_individualSettingsFiles.end()");
                }
                m_individualSettingsFiles[path] = std::move(tree);
            } catch (const BaseException&) {
                VAssertDoAssertion(u"AppSettingsXMLProvider::loadAndMergeXMLSettingsFiles", __LINE__, "false");
                m_unreadableFiles.insert(path);
            }
        }
    }
    return merged;
}

void AppSettingsXMLProvider::forgetFiles() {
    m_haveLoadedFiles = false;
    m_individualSettingsFiles.clear();
    m_unreadableFiles.clear();
    m_filesLosingArrays.clear();
    m_pXMLRoot.reset();
}

bool AppSettingsXMLProvider::deserializeSettings(AppSettingsParamObject& root, const VParamKey& fullKey,
                                                 const NameList& arraySettingNames) {
    if (!arraySettingNames.empty() && arraySettingNames != m_arraySettingNames) {
        // New array settings change how the files merge: read them again.
        m_arraySettingNames = arraySettingNames;
        forgetFiles();
    }
    const ObjectClassInfo& rootSchema = root.getObjClassInfo();
    if (!m_haveLoadedFiles) {
        m_haveLoadedFiles = true;
        m_pXMLRoot = loadAndMergeXMLSettingsFiles(rootSchema.getSerializationName());
        if (m_pXMLRoot != nullptr) {
            removeUnreadableSettingValues(*m_pXMLRoot, rootSchema);
        }
    }
    if (m_pXMLRoot == nullptr) {
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return assignStoredSettings(root, fullKey);
        } catch (const BaseException&) {
            // A setting declared since the files were checked cannot read its stored text:
            // check them again, now with that setting, and read once more.
            removeUnreadableSettingValues(*m_pXMLRoot, rootSchema);
        }
    }
    VAssertDoAssertion(u"AppSettingsXMLProvider::deserializeSettings", __LINE__, "false");
    return false;
}

bool AppSettingsXMLProvider::assignStoredSettings(AppSettingsParamObject& root, const VParamKey& fullKey) const {
    const ObjectClassInfo& rootSchema = root.getObjClassInfo();
    ParamObjectXMLDeserializer reader(AbstractParamInfoList{&rootSchema});
    if (!reader.visitNode(*m_pXMLRoot)) {
        return false;
    }
    const std::vector<ParamObject*> sources = reader.getParamObjects(rootSchema);
    if (sources.size() != 1) {
        return false;
    }
    const ParamObject& sourceRoot = *sources.front();
    if (fullKey.getTopLevelId() != rootSchema.getId()) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::deserializeSettings", __LINE__,
                           "appSettingKey.getTopLevelId() == rootAppSettings.getObjClassInfo().getId()");
        return true;
    }
    ParamObject& destinationRoot = root;
    if (!fullKey.isMultiLevel()) {
        destinationRoot.assignFromObj(sourceRoot, true, nullptr);
        return true;
    }
    VParamKey parentKey = fullKey;
    const std::uint16_t settingId = parentKey.popBottom();
    auto findGroup = [&parentKey](const ParamObject& object) -> ParamObject* {
        VParamKey key = parentKey;
        const AbstractParam* found = parentKey.isMultiLevel() ? object.getParam(key) : &object;
        auto* group = const_cast<ParamObject*>(dynamic_cast<const ParamObject*>(found));
        if (group == nullptr) {
            VAssertDoAssertion(u"AppSettingsXMLProvider::getParentParamObject", __LINE__, "pParentParamObject != NULL");
            return nullptr;
        }
        if (parentKey.getBottomLevelId() != group->getObjClassInfo().getId()) {
            VAssertDoAssertion(u"AppSettingsXMLProvider::getParentParamObject", __LINE__,
                               "parentKey.getBottomLevelId() == pParentParamObject->getObjClassInfo().getId()");
            return nullptr;
        }
        return group;
    };
    const ParamObject* sourceGroup = findGroup(sourceRoot);
    if (sourceGroup == nullptr) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::deserializeSettings", __LINE__, "pSrcParamObject != NULL");
        return true;
    }
    ParamObject* destinationGroup = findGroup(destinationRoot);
    if (destinationGroup == nullptr) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::deserializeSettings", __LINE__, "pDestParamObject != NULL");
        return true;
    }
    const VParamKeyList keys{VParamKey(settingId)};
    const VParamKeyList changed = destinationGroup->assignParameterData(*sourceGroup, &keys, nullptr);
    if (!changed.empty()) {
        destinationGroup->notifyChangedParams(changed);
    }
    return true;
}

std::unique_ptr<XMLNode> AppSettingsXMLProvider::serializeFilteredParamObject(const AppSettingsParamObject& root,
                                                                              const ScopeMap& scopes,
                                                                              const InternationalString& fileName,
                                                                              int scope, bool& holdsPrivate) const {
    AppSettingsXMLSerializer writer(scopes, getBranchSpecificPathMap(), fileName, scope);
    writer.setPrivacyTest([this](const VParamKey& fullKey) { return isPrivate(fullKey); });
    std::unique_ptr<XMLNode> tree = writer.serializeParamObject(root);
    holdsPrivate = writer.haveSerializedPrivateSetting();
    return writer.haveSerializedAtLeastOneSetting() ? std::move(tree) : nullptr;
}

bool AppSettingsXMLProvider::writeFile(const InternationalString& path, const XMLNode& tree) {
    if (m_unreadableFiles.count(path) != 0) {
        // What the unreadable file held is not in the tree: keep it rather than replace it.
        if (FileMethods::doesFileExist(path.c_str()) && XMLFileWalker::keepDamagedFileAside(path).empty()) {
            return false;
        }
        m_unreadableFiles.erase(path);
    }
    std::string bytes;
    XMLWriter::writeToString(&tree, bytes, true, true);
    // A file with secrets is its owner's alone from its first byte; any other file keeps
    // the permissions of the file it replaces (so one made private stays private).
    SafeFileWriter::Options options;
    if (m_privateFiles.count(path) != 0) {
        options.permissions = kPrivateFilePermissions;
    }
    return SafeFileWriter::saveFile(path, bytes, options);
}

bool AppSettingsXMLProvider::writeStoredFile(const InternationalString& path) {
    const auto stored = m_individualSettingsFiles.find(path);
    if (stored == m_individualSettingsFiles.end() || stored->second == nullptr) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::serializeSettings", __LINE__, "pXMLFileRoot != NULL");
        m_filesLosingArrays.erase(path);
        return false;
    }
    if (!writeFile(path, *stored->second)) {
        const std::shared_ptr<VLogger>& logger = settingsLogger();
        if (logger->isErrorEnabled()) {
            logger->logVARGS(VLogger::Error, u"AppSettingsXMLProvider::serializeSettings", __LINE__,
                             u"Failed to write file: %s", path);
        }
        return false;
    }
    m_filesLosingArrays.erase(path);
    return true;
}

void AppSettingsXMLProvider::takeArraysOutOfStoredFiles(const AppSettingsParamObject& root) {
    // The whole array, as joined from every file, is in the tree and goes back into its own
    // file with that file's share. Its elements left in any other file would be joined in
    // again at the next reading, once more at every save and start. The array's own file
    // loses them too: its share gives them back, and an array emptied since stays empty
    // even where its group has nothing else to write.
    const std::vector<ArraySettingPlace> places = findArraySettingPlaces(root);
    for (auto& [path, tree] : m_individualSettingsFiles) {
        for (const ArraySettingPlace& place : places) {
            if (tree != nullptr && removeArraySettingElements(*tree, place)) {
                m_filesLosingArrays.insert(path);
            }
        }
    }
}

bool AppSettingsXMLProvider::serializeSettings(const ScopeMap& scopes, const AppSettingsParamObject& root) {
    takeArraysOutOfStoredFiles(root);
    bool allWritten = true;
    std::set<InternationalString> attempted;
    const std::vector<InternationalString>& folders = getScopeSpecificPathList();
    for (const InternationalString& fileName : getUniqueSettingFilenames()) {
        for (const int scope : kScopesInFileOrder) {
            bool holdsPrivate = false;
            std::unique_ptr<XMLNode> tree = serializeFilteredParamObject(root, scopes, fileName, scope, holdsPrivate);
            if (tree == nullptr) {
                continue;
            }
            if (static_cast<std::size_t>(scope) >= folders.size() || folders[static_cast<std::size_t>(scope)].empty()) {
                VAssertDoAssertion(u"AppSettingsXMLProvider::serializeSettings", __LINE__,
                                   "!m_scopeSpecificPath[scope].empty()");
                allWritten = false;
                continue;
            }
            const InternationalString& folder = folders[static_cast<std::size_t>(scope)];
            const InternationalString path = FileMethods::appendPath(folder.c_str(), fileName.c_str());
            if (holdsPrivate) {
                m_privateFiles.insert(path);
            }
            if (m_privateFiles.count(path) != 0) {
                keepFolderClosedToOthers(folder);
            } else {
                FileMethods::ensureDirectoryExists(folder.c_str());
            }
            std::unique_ptr<XMLNode>& stored = m_individualSettingsFiles[path];
            if (stored != nullptr) {
                mergeXMLNodes(*stored, *tree, true);
            } else {
                stored = std::move(tree);
            }
            attempted.insert(path);
            allWritten = writeStoredFile(path) && allWritten;
        }
    }
    // Files with no share of their own that gave up array elements are written last: should
    // the program stop in between, the elements are found twice, never lost.
    for (const InternationalString& path : std::set<InternationalString>(m_filesLosingArrays)) {
        if (attempted.count(path) == 0) {
            allWritten = writeStoredFile(path) && allWritten;
        }
    }
    return allWritten;
}

const char16_t* AppSettingsXMLProvider::getValueBySerializationName(const NameList& names) const {
    if (m_pXMLRoot == nullptr) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::getValueBySerializationName", __LINE__, "false");
        return nullptr;
    }
    const XMLNode* node = findByNames(*m_pXMLRoot, names);
    return node != nullptr ? node->getAttribute(u"value") : nullptr;
}

bool AppSettingsXMLProvider::removeValueBySerializationName(const NameList& names) {
    if (m_pXMLRoot == nullptr) {
        VAssertDoAssertion(u"AppSettingsXMLProvider::removeValueBySerializationName", __LINE__, "false");
        return false;
    }
    bool removed = removeLeaf(*m_pXMLRoot, names);
    for (auto& [path, tree] : m_individualSettingsFiles) {
        removed = removeLeaf(*tree, names) || removed;
    }
    return removed;
}
