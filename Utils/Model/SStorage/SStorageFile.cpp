#include "Utils/Model/SStorage/SStorageFile.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/CompoundFile.h"
#include "Utils/Model/SStorage/SSDirList.h"
#include "Utils/Model/SStorage/SSOpenFile.h"

#include <algorithm>

namespace {

constexpr char16_t separator = u'\\';

bool hasSeparator(const InternationalString& name) {
    return name.find(separator) != InternationalString::npos;
}

}  // namespace

SStorageFile::SStorageFile(const InternationalString& systemFile) : m_currentPath(u"\\") {
    if (systemFile.size() > maxPathLength) {
        VAssertDoAssertion(u"SStorageFile::SStorageFile", __LINE__,
                           "INTERNATIONAL_STRLEN(systemFile) < MAX_PATH");
    }
    m_systemFile = systemFile;
}

SStorageFile::~SStorageFile() {
    // Open files left behind are detached rather than deleted: they belong to whoever
    // holds them, and every later use of them fails cleanly.
    for (SSOpenFile* file : m_openFileList) {
        file->detach();
    }
    m_openFileList.clear();
}

HRESULT SStorageFile::open(int openType) {
    if (m_root) {
        // A second open would drop the first file's lock behind its back.
        return E_FAIL;
    }
    const std::string path = m_systemFile.toUtf8();
    HRESULT result = E_FAIL;
    std::uint32_t mode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    switch (openType) {
        case createNew:
            result = CompoundFile::create(path, CompoundFile::CreateMode::failIfExists, m_root);
            break;
        case createReplace:
            result = CompoundFile::create(path, CompoundFile::CreateMode::replace, m_root);
            break;
        case openExisting:
            result = CompoundFile::open(path, false, m_root);
            if (result == STG_E_ACCESSDENIED) {
                mode = STGM_SHARE_EXCLUSIVE | STGM_READ;
                result = CompoundFile::open(path, true, m_root);
            }
            break;
        default:
            VAssertDoAssertion(u"SStorageFile::open", __LINE__, "false");
            return E_FAIL;
    }
    if (succeeded(result)) {
        m_openMode = mode;
    }
    return result;
}

HRESULT SStorageFile::setCurrentDirectory(const InternationalString& path) {
    if (path.size() > maxPathLength) {
        VAssertDoAssertion(u"SStorageFile::setCurrentDirectory", __LINE__,
                           "INTERNATIONAL_STRLEN(path) < MAX_PATH");
    }
    InternationalString rest = path;
    if (rest.empty() || rest.back() != separator) {
        rest.push_back(separator);
    }
    InternationalString result = m_currentPath;
    std::size_t start = 0;
    if (rest.front() == separator) {
        result = u"\\";
        start = 1;
    }
    while (start < rest.size()) {
        const std::size_t end = rest.find(separator, start);
        const InternationalString name = rest.substr(start, end - start);
        start = end + 1;
        if (name == u"..") {
            // Up from the root stays at the root.
            if (result.size() > 1) {
                const std::size_t previous = result.rfind(separator, result.size() - 2);
                result.erase(previous + 1);
            }
        } else if (!name.empty()) {
            result += name;
            result.push_back(separator);
        }
    }
    if (result.size() > maxPathLength) {
        return STG_E_INVALIDNAME;
    }
    StorageStack stores;
    const HRESULT opened = openStorage(result, stores);
    closeStorage(stores);
    if (succeeded(opened)) {
        m_currentPath = result;
    }
    return opened;
}

HRESULT SStorageFile::createFile(const InternationalString& name, int openType,
                                 std::unique_ptr<SSOpenFile>& out) {
    out.reset();
    if (hasSeparator(name)) {
        VAssertDoAssertion(u"SStorageFile::createFile", __LINE__, "wcschr(pName, L'\\\\') == NULL");
    }
    if (m_currentPath.size() + name.size() > maxPathLength) {
        VAssertDoAssertion(u"SStorageFile::createFile", __LINE__,
                           "INTERNATIONAL_STRLEN(m_currentPath) + INTERNATIONAL_STRLEN(pName) < MAX_PATH");
        return STG_E_INVALIDNAME;
    }
    if (openType != createNew && openType != createReplace && openType != openExisting) {
        VAssertDoAssertion(u"SStorageFile::createFile", __LINE__, "false");
        return E_FAIL;
    }
    CfbEntry* current = nullptr;
    HRESULT result = openCurrentStorage(current);
    if (failed(result)) {
        return result;
    }
    CfbEntry& storage = *current;
    CfbEntry* existing = storage.findChild(name);
    if (openType == openExisting) {
        if (existing == nullptr || existing->isStorage()) {
            return STG_E_FILENOTFOUND;
        }
    } else {
        result = checkWritable();
        if (failed(result)) {
            return result;
        }
        if (!Cfb::isValidName(name)) {
            return STG_E_INVALIDNAME;
        }
        if (existing != nullptr && openType == createNew) {
            return STG_E_FILEALREADYEXISTS;
        }
        if (existing != nullptr && !existing->isStorage()) {
            existing->data.clear();
        } else {
            // Replacing takes the place of a storage of the same name too.
            static_cast<void>(storage.takeChild(name));
            storage.addChild(std::make_unique<CfbEntry>(CfbEntry::Type::stream, name));
        }
        result = commitChange();
        if (failed(result)) {
            return result;
        }
    }
    out.reset(new SSOpenFile(*this, m_currentPath + name, m_currentPath.size()));
    addToOpenFileList(out.get());
    return S_OK;
}

HRESULT SStorageFile::deleteFile(const InternationalString& name) {
    return deleteElement(name);
}

HRESULT SStorageFile::deleteDirectory(const InternationalString& name) {
    return deleteElement(name);
}

HRESULT SStorageFile::renameFile(const InternationalString& oldName, const InternationalString& newName) {
    return renameElement(oldName, newName);
}

HRESULT SStorageFile::renameDirectory(const InternationalString& oldName,
                                      const InternationalString& newName) {
    return renameElement(oldName, newName);
}

HRESULT SStorageFile::createDirectory(const InternationalString& name) {
    if (hasSeparator(name)) {
        VAssertDoAssertion(u"SStorageFile::createDirectory", __LINE__, "wcschr(pName, L'\\\\') == NULL");
    }
    if (m_currentPath.size() + name.size() + 1 > maxPathLength) {
        return STG_E_INVALIDNAME;
    }
    CfbEntry* current = nullptr;
    HRESULT result = openCurrentStorage(current);
    if (failed(result)) {
        return result;
    }
    CfbEntry& storage = *current;
    result = checkWritable();
    if (failed(result)) {
        return result;
    }
    if (!Cfb::isValidName(name)) {
        return STG_E_INVALIDNAME;
    }
    if (storage.findChild(name) != nullptr) {
        return STG_E_FILEALREADYEXISTS;
    }
    auto directory = std::make_unique<CfbEntry>(CfbEntry::Type::storage, name);
    directory->creationTime = Cfb::currentFileTime();
    directory->modifiedTime = directory->creationTime;
    storage.addChild(std::move(directory));
    return commitChange();
}

HRESULT SStorageFile::getDirectoryList(SSDirList& list) {
    list.clear();
    CfbEntry* current = nullptr;
    const HRESULT result = openCurrentStorage(current);
    if (failed(result)) {
        return result;
    }
    const CfbEntry& storage = *current;
    for (const auto& child : storage.children()) {
        auto info = std::make_unique<SSFileInfo>();
        info->name = InternationalString(child->name());
        info->type = child->isStorage() ? SSFileInfo::typeStorage : SSFileInfo::typeStream;
        info->size = child->isStorage() ? 0 : static_cast<std::uint32_t>(child->data.size());
        info->creationTime = child->creationTime;
        info->modificationTime = child->modifiedTime;
        list.getList().push_back(std::move(info));
    }
    return S_OK;
}

HRESULT SStorageFile::openStorage(const InternationalString& path, StorageStack& stores) {
    if (!m_root) {
        return E_FAIL;
    }
    if (!stores.empty()) {
        VAssertDoAssertion(u"SStorageFile::openStorage", __LINE__, "stores.empty()");
        stores.clear();
    }
    if (path.empty() || path.front() != separator) {
        VAssertDoAssertion(u"SStorageFile::openStorage", __LINE__, "pPath[0] == L'\\\\'");
        return STG_E_INVALIDNAME;
    }
    stores.push_back(&m_root->root());
    std::size_t start = 1;
    for (std::size_t end = path.find(separator, start); end != InternationalString::npos;
         end = path.find(separator, start)) {
        const std::u16string_view name(path.data() + start, end - start);
        start = end + 1;
        CfbEntry* child = stores.back()->findChild(name);
        if (child == nullptr || !child->isStorage()) {
            stores.clear();
            return STG_E_FILENOTFOUND;
        }
        stores.push_back(child);
    }
    return S_OK;
}

HRESULT SStorageFile::openCurrentStorage(CfbEntry*& storage) {
    storage = nullptr;
    StorageStack stores;
    const HRESULT result = openStorage(m_currentPath, stores);
    if (succeeded(result)) {
        storage = stores.back();
    }
    closeStorage(stores);
    return result;
}

void SStorageFile::closeStorage(StorageStack& stores) {
    // The storages live in the file's tree; nothing is released but the stack itself.
    stores.clear();
}

HRESULT SStorageFile::openStream(CfbEntry& storage, const InternationalString& name, CfbEntry*& stream) {
    stream = storage.findChild(name);
    if (stream == nullptr || stream->isStorage()) {
        stream = nullptr;
        return STG_E_FILENOTFOUND;
    }
    return S_OK;
}

HRESULT SStorageFile::openElementForChange(const InternationalString& name, CfbEntry*& storage) {
    HRESULT result = openCurrentStorage(storage);
    if (succeeded(result) && storage->findChild(name) == nullptr) {
        result = STG_E_FILENOTFOUND;
    }
    if (succeeded(result)) {
        result = checkWritable();
    }
    if (failed(result)) {
        storage = nullptr;
    }
    return result;
}

HRESULT SStorageFile::deleteElement(const InternationalString& name) {
    CfbEntry* storage = nullptr;
    const HRESULT result = openElementForChange(name, storage);
    if (failed(result)) {
        return result;
    }
    static_cast<void>(storage->takeChild(name));
    return commitChange();
}

HRESULT SStorageFile::renameElement(const InternationalString& oldName, const InternationalString& newName) {
    if (m_currentPath.size() + newName.size() > maxPathLength) {
        VAssertDoAssertion(u"SStorageFile::renameElement", __LINE__,
                           "INTERNATIONAL_STRLEN(m_currentPath) + INTERNATIONAL_STRLEN(pNewName) < MAX_PATH");
        return STG_E_INVALIDNAME;
    }
    CfbEntry* current = nullptr;
    const HRESULT result = openElementForChange(oldName, current);
    if (failed(result)) {
        return result;
    }
    CfbEntry& storage = *current;
    if (!Cfb::isValidName(newName)) {
        return STG_E_INVALIDNAME;
    }
    const CfbEntry* clash = storage.findChild(newName);
    if (clash != nullptr && clash != storage.findChild(oldName)) {
        return STG_E_FILEALREADYEXISTS;
    }
    std::unique_ptr<CfbEntry> element = storage.takeChild(oldName);
    element->setName(newName);
    storage.addChild(std::move(element));
    return commitChange();
}

HRESULT SStorageFile::commitChange() {
    return m_root->save();
}

HRESULT SStorageFile::checkWritable() const {
    if (!m_root) {
        return E_FAIL;
    }
    return m_root->isReadOnly() ? STG_E_ACCESSDENIED : S_OK;
}

void SStorageFile::addToOpenFileList(SSOpenFile* file) {
    if (isOpenFileInList(file)) {
        VAssertDoAssertion(u"SStorageFile::addToOpenFileList", __LINE__, "!isOpenFileInList(pFile)");
        return;
    }
    m_openFileList.push_back(file);
}

void SStorageFile::removeFromOpenFileList(SSOpenFile* file) {
    const auto it = std::find(m_openFileList.begin(), m_openFileList.end(), file);
    if (it == m_openFileList.end()) {
        VAssertDoAssertion(u"SStorageFile::removeFromOpenFileList", __LINE__, "it != m_openFileList.end()");
        return;
    }
    m_openFileList.erase(it);
}

bool SStorageFile::isOpenFileInList(const SSOpenFile* file) const {
    return std::find(m_openFileList.begin(), m_openFileList.end(), file) != m_openFileList.end();
}
