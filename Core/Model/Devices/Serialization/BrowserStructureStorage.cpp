#include "Core/Model/Devices/Serialization/BrowserStructureStorage.h"

#include "Core/Model/Devices/ParamObjs/DeviceLoadException.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/DeviceSaveException.h"
#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"
#include "Core/Model/Devices/Serialization/SerializerFactory.h"
#include "Platform/Posix/AtomicFileTemporary.h"
#include "Platform/Posix/FileDescriptor.h"
#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/FolderHandle.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/DepthFirstTreeIterator.h"
#include "Utils/Model/SStorage/SSDirList.h"
#include "Utils/Model/SStorage/SSOpenFile.h"
#include "Utils/Model/SStorage/SSRecvStream.h"
#include "Utils/Model/SStorage/SSStreamException.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>

namespace {

constexpr const char16_t* kUserDataStream = u"ConfigUserData";
constexpr const char16_t* kConfigStream = u"Config";
constexpr const char16_t* kVersionStream = u"Version";
constexpr const char16_t* kTypeStream = u"Type";
constexpr const char16_t* kRootDirectory = u"\\";

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The storage result of a failed file call.
HRESULT resultFromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return STG_E_ACCESSDENIED;
        case ENOENT:
        case ENOTDIR:
            return STG_E_PATHNOTFOUND;
        case ENOSPC:
        case EDQUOT:
            return STG_E_MEDIUMFULL;
        case EWOULDBLOCK:
            return STG_E_SHAREVIOLATION;
        default:
            return STG_E_WRITEFAULT;
    }
}

// A name beside the target in the form of the temporary files of saves (".<name>.XXXXXX"),
// so that one a crashed save left behind is recognised and removed by a later save.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(6, 'X');
    for (char& letter : suffix) {
        letter = kLetters[random() % (sizeof(kLetters) - 1)];
    }
    // Appended piece by piece: GCC 12 at -O3 reports a false overflow for "." + string.
    std::string name(1, '.');
    name.append(target.filename().string()).append(1, '.').append(suffix);
    return folderOf(target) / name;
}

}  // namespace

// The three streams of a file, complete in memory before anything touches the disk.
struct BrowserStructureStorage::SavedStreams {
    std::optional<SendStream> userData;
    SendStream config;
    SendStream version;
};

BrowserStructureStorage::BrowserStructureStorage(const InternationalString& fileName, const SerializerFactory* factory)
    : m_pFactory(factory), m_fileName(fileName), m_pFile(std::make_unique<VFile>(fileName)) {}

BrowserStructureStorage::~BrowserStructureStorage() = default;

std::unique_ptr<LoaderDeserializer> BrowserStructureStorage::createDeserializer(RecvStream& stream) {
    if (m_pFactory != nullptr) {
        return m_pFactory->createDeserializer(stream, m_fileVersion);
    }
    return std::make_unique<LoaderDeserializer>(stream, m_fileVersion, nullptr);
}

std::unique_ptr<DataTransferSerializer> BrowserStructureStorage::createSerializer(SendStream& stream,
                                                                                  FireSystemElement& root) {
    if (m_pFactory != nullptr) {
        return m_pFactory->createSerializer(stream, root);
    }
    return std::make_unique<DataTransferSerializer>(stream, root);
}

// ---- saving ------------------------------------------------------------------------------

void BrowserStructureStorage::save(FireSystemElement& root, const std::vector<UserDataRecord>* userData) {
    SavedStreams streams;
    serializeToMemory(root, userData, streams);
    // Our own lock on the file (from an earlier load or save) would refuse our own save.
    m_pFile = std::make_unique<VFile>(m_fileName);
    m_readOnly = false;
    const HRESULT result = replaceFile(streams);
    if (failed(result)) {
        throwSaveFailure(result);
    }
    // Hold the new file as load does, so that no other program opens it meanwhile.
    if (failed(m_pFile->open(VFile::openExisting))) {
        m_pFile = std::make_unique<VFile>(m_fileName);
    }
}

void BrowserStructureStorage::serializeToMemory(FireSystemElement& root, const std::vector<UserDataRecord>* userData,
                                                SavedStreams& streams) {
    try {
        if (userData != nullptr) {
            // The count is a 16-bit field: more records cannot be written truthfully.
            if (userData->size() > std::numeric_limits<std::uint16_t>::max()) {
                throwSaveFailure(STG_E_INVALIDPARAMETER);
            }
            SendStream& out = streams.userData.emplace();
            out << static_cast<std::uint16_t>(userData->size());
            for (const UserDataRecord& record : *userData) {
                out << record.address << record.value;
            }
        }
        std::unique_ptr<DataTransferSerializer> serializer = createSerializer(streams.config, root);
        if (!serializer) {
            VAssertDoAssertion(u"BrowserStructureStorage::writeConfig", __LINE__, "pSerializer != NULL");
            throwSaveFailure(E_FAIL);
        }
        serializer->serialize();
        streams.version << kFileVersion;
    } catch (const DeviceSaveException&) {
        throw;
    } catch (const SSStreamException& failure) {
        throwSaveFailure(failure.getResult());
    } catch (const BaseException&) {
        throwSaveFailure(E_FAIL);
    } catch (const std::bad_alloc&) {
        throwSaveFailure(E_OUTOFMEMORY);
    }
}

// The old file is replaced only by a complete new one. While the new one is written the
// old one is kept locked, so that a program that opens it meanwhile is refused rather than
// handed a file that is about to go.
HRESULT BrowserStructureStorage::replaceFile(const SavedStreams& streams) {
    const std::filesystem::path target = std::filesystem::path(m_fileName.toUtf8());
    const std::string targetName = target.string();
    const orv::posix::FileDescriptor existing = orv::posix::openForReading(targetName);
    std::optional<std::uint32_t> permissions;
    if (existing.valid()) {
        if (!orv::posix::tryLockExclusively(existing.get())) {
            return resultFromErrno(errno);
        }
        if (!orv::posix::mayWrite(targetName)) {
            return STG_E_ACCESSDENIED;  // a read-only configuration is not replaced
        }
        if (const auto status = orv::posix::FileStatus::ofDescriptor(existing.get())) {
            permissions = status->permissions();
        }
    } else if (errno != ENOENT) {
        return resultFromErrno(errno);
    }

    // Under the old file's lock no other save of it runs: what temporary files of it are
    // left unlocked were left by saves that ended before they could remove them.
    const orv::posix::FolderHandle folder = orv::posix::FolderHandle::open(folderOf(target).string());
    if (folder.isOpen()) {
        orv::posix::removeStaleTemporaries(folder, target.filename().string());
    }

    std::filesystem::path temporary;
    std::unique_ptr<VFile> written;
    HRESULT result = STG_E_FILEALREADYEXISTS;
    for (int attempt = 0; attempt < 3 && result == STG_E_FILEALREADYEXISTS; ++attempt) {
        temporary = temporaryPathFor(target);
        result = writeTemporaryFile(InternationalString::fromUtf8(temporary.string()), streams, written);
    }
    if (failed(result)) {
        return result;
    }
    // The new file stays open, and so locked, until it has the target's name.
    const std::string temporaryName = temporary.string();
    const auto discard = [&written, &temporaryName](int error) {
        written.reset();
        orv::posix::removeFile(temporaryName);
        return resultFromErrno(error);
    };
    if (permissions && !orv::posix::changePermissions(temporaryName, *permissions)) {
        return discard(errno);
    }
    if (!orv::posix::renameReplacing(temporaryName, targetName)) {
        return discard(errno);
    }
    written.reset();
    if (!orv::posix::syncFolder(folderOf(target).string())) {
        return resultFromErrno(errno);  // renamed, but the new name may not survive a power cut
    }
    return S_OK;
}

// Writes the streams in their order into a new compound file, handed back still open; a
// file that failed half way is removed.
HRESULT BrowserStructureStorage::writeTemporaryFile(const InternationalString& path, const SavedStreams& streams,
                                                    std::unique_ptr<VFile>& written) {
    written.reset();
    auto file = std::make_unique<VFile>(path);
    HRESULT result = file->open(VFile::createNew);
    if (failed(result)) {
        return result;  // nothing was created
    }
    if (streams.userData) {
        result = writeStreamToSSFile(*file, *streams.userData, kUserDataStream);
    }
    if (succeeded(result)) {
        result = writeStreamToSSFile(*file, streams.config, kConfigStream);
    }
    if (succeeded(result)) {
        result = writeStreamToSSFile(*file, streams.version, kVersionStream);
    }
    if (failed(result)) {
        file.reset();
        orv::posix::removeFile(path.toUtf8());
        return result;
    }
    written = std::move(file);
    return S_OK;
}

HRESULT BrowserStructureStorage::writeStreamToSSFile(VFile& file, const SendStream& content, const char16_t* name) {
    std::unique_ptr<SSOpenFile> stream;
    HRESULT result = file.openFile(name, VFile::createForWriting, stream);
    if (failed(result)) {
        return result;
    }
    if (!stream) {
        VAssertDoAssertion(u"BrowserStructureStorage::writeStreamToSSFile", __LINE__, "ssFile != NULL");
        return E_FAIL;
    }
    try {
        std::uint32_t written = 0;
        result = stream->writeFile(content, written);
        if (succeeded(result) && written != static_cast<std::uint32_t>(content.getSize())) {
            result = STG_E_WRITEFAULT;
        }
    } catch (const SSStreamException& failure) {
        result = failure.getResult();
    } catch (const BaseException&) {
        result = E_FAIL;
    }
    return failed(result) ? result : S_OK;
}

void BrowserStructureStorage::throwSaveFailure(HRESULT result) const {
    ORV_THROW(DeviceSaveException(*m_pFile, result));
}

// ---- loading -----------------------------------------------------------------------------

std::unique_ptr<FireSystemElement> BrowserStructureStorage::load(std::vector<UserDataRecord>* userData) {
    m_pFile = std::make_unique<VFile>(m_fileName);
    m_readOnly = false;
    HRESULT result = m_pFile->open(VFile::openExisting);
    std::unique_ptr<FireSystemElement> root;
    if (succeeded(result)) {
        m_readOnly = m_pFile->isReadOnly();
        m_pFile->setCurrentDirectory(kRootDirectory);
        readFileVersion();
        if (userData != nullptr) {
            readUserData(*userData);
        }
        locateConfig();
        root = readConfig(result);
    }
    if (root) {
        // A tree just read holds no unsaved change.
        DepthFirstTreeIterator nodes(root.get());
        while (nodes.hasMore()) {
            auto* element = dynamic_cast<FireSystemElement*>(nodes.getNext());
            if (element == nullptr) {
                VAssertDoAssertion(u"BrowserStructureStorage::load", __LINE__, "pElem != NULL");
                continue;
            }
            element->clearDirty();
        }
        return root;
    }
    DeviceLoadException failure(*m_pFile, result);
    m_pFile = std::make_unique<VFile>(m_fileName);  // a file that could not be loaded is not held
    ORV_THROW(failure);
}

// A missing or short "Version" stream leaves the version as it was.
void BrowserStructureStorage::readFileVersion() {
    try {
        std::unique_ptr<RecvStream> stream;
        if (succeeded(readFromSSFileToStream(kVersionStream, stream)) &&
            stream->getSize() >= static_cast<std::int32_t>(sizeof(std::uint32_t))) {
            *stream >> m_fileVersion;
        }
    } catch (const BaseException&) {
        // an unreadable version never fails a load
    }
}

// The records read in full are kept: a stream cut short gives fewer records rather than
// records made up of nothing.
void BrowserStructureStorage::readUserData(std::vector<UserDataRecord>& userData) {
    std::unique_ptr<RecvStream> stream;
    try {
        if (failed(readFromSSFileToStream(kUserDataStream, stream))) {
            return;
        }
    } catch (const BaseException&) {
        return;
    }
    userData.clear();
    try {
        std::uint16_t count = 0;
        *stream >> count;
        for (std::uint16_t index = 0; index < count; ++index) {
            UserDataRecord record;
            *stream >> record.address >> record.value;
            userData.push_back(record);
        }
    } catch (const BaseException&) {
        // what was read stays
    }
}

// Files that keep their configuration in nested storages mark its storage with a "Type"
// stream: descend through first sub-storages until one holds it or there is none.
void BrowserStructureStorage::locateConfig() {
    SSDirList list;
    while (succeeded(m_pFile->getDirectoryList(list)) && list.getSubDirectoryCount() > 0 &&
           !list.doesFileExist(kTypeStream)) {
        const InternationalString* subStorage = list.getFirstDirectoryName();
        InternationalString current;
        m_pFile->getCurrentDirectory(current);
        if (subStorage == nullptr || failed(m_pFile->setCurrentDirectory(current + *subStorage + u"\\"))) {
            return;
        }
    }
}

std::unique_ptr<FireSystemElement> BrowserStructureStorage::readConfig(HRESULT& result) {
    std::unique_ptr<LoaderDeserializer> deserializer;
    std::unique_ptr<FireSystemElement> root;
    try {
        std::unique_ptr<RecvStream> stream;
        result = readFromSSFileToStream(kConfigStream, stream);
        if (failed(result)) {
            return nullptr;
        }
        deserializer = createDeserializer(*stream);
        if (!deserializer) {
            VAssertDoAssertion(u"BrowserStructureStorage::load", __LINE__, "pDeserializer != NULL");
            result = E_FAIL;
            return nullptr;
        }
        root = deserializer->deserialize();
        if (root) {
            root->deserializeLinks(true);
            deserializer->reportIncompatibleDevices(0);
            return root;
        }
        result = E_FAIL;
        return nullptr;
    } catch (const SSStreamException& failure) {
        result = failed(failure.getResult()) ? failure.getResult() : STG_E_READFAULT;
    } catch (const BaseException&) {
        result = E_FAIL;
    } catch (const std::bad_alloc&) {
        result = E_OUTOFMEMORY;
    }
    if (deserializer) {
        deserializer->reportIncompatibleDevices(0);
    }
    return nullptr;
}

HRESULT BrowserStructureStorage::readFromSSFileToStream(const char16_t* name, std::unique_ptr<RecvStream>& stream) {
    stream.reset();
    std::unique_ptr<SSOpenFile> file;
    const HRESULT result = m_pFile->openFile(name, VFile::openForReading, file);
    if (failed(result)) {
        return result;
    }
    if (!file) {
        VAssertDoAssertion(u"BrowserStructureStorage::readFromSSFileToStream", __LINE__, "ssFile != NULL");
        return E_FAIL;
    }
    stream = std::make_unique<SSRecvStream>(*file);
    return result;
}
