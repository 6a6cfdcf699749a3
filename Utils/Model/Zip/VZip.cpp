#include "Utils/Model/Zip/VZip.h"

#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Zip/NameFilter.h"
#include "Utils/Model/Zip/ZipArchive.h"
#include "Utils/Model/Zip/ZipEntryPath.h"
#include "Utils/Model/Zip/ZipException.h"

#include <zip.h>

#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum ZipText : std::int32_t {
    unableToOpen = 1070,
    unableToFind = 1071,
    unableToExtract = 1072,
    unableToCreate = 1073,
    fileNotFound = 1074,
    unableToAdd = 1075,
};

fs::path toPath(const InternationalString& text) {
    return fs::path(text.toUtf8());
}

InternationalString fromPath(const fs::path& path) {
    return InternationalString::fromUtf8(path.string());
}

[[noreturn]] void raise(const InternationalString& message, std::optional<int> componentError, int line) {
    throw markThrowPoint(ZipException(message, componentError), u"VZip.cpp", line);
}

InternationalString entryText(ZipText text, const InternationalString& name,
                              const InternationalString& archive) {
    return InternationalMsg(static_cast<std::int32_t>(text), name, archive).getString();
}

std::shared_ptr<VLogger> zipLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"VZip");
    return logger;
}

}  // namespace

VZip::VZip() : m_pArchive(std::make_unique<ZipArchive>()) {}

VZip::~VZip() {
    try {
        close();
    } catch (const BaseException& exception) {
        // The destructor cannot raise; the archive left unwritten is on record.
        if (zipLogger()->isErrorEnabled()) {
            zipLogger()->logEvent(VLogger::Error, u"VZip::~VZip", __LINE__, exception.getMessageAsString());
        }
    }
}

void VZip::open(const InternationalString& archivePath, OpenMode mode) {
    ZipArchive::Mode componentMode = ZipArchive::Mode::readOnly;
    switch (mode) {
        case openExisting:
            componentMode = ZipArchive::Mode::readWrite;
            break;
        case openReadOnly:
            componentMode = ZipArchive::Mode::readOnly;
            break;
        case createNew:
            componentMode = ZipArchive::Mode::create;
            break;
        default:
            VAssertDoAssertion(u"VZip::open", __LINE__, "false");
            return;
    }
    // An archive still open is written first rather than dropped with its additions.
    close();
    if (!m_pArchive->open(archivePath.toUtf8(), componentMode)) {
        InternationalString message;
        const auto args = makeFormatArgs(archivePath);
        static_cast<void>(formatPrintf(loadStringFromResourceId(unableToOpen), args, message));
        raise(message, m_pArchive->lastError(), __LINE__);
    }
}

void VZip::close() {
    if (!m_pArchive->isOpen()) {
        return;
    }
    if (!m_pArchive->close()) {
        const InternationalString path = getArchivePath();
        raise(entryText(unableToAdd, fromPath(toPath(path).filename()), path), m_pArchive->lastError(),
              __LINE__);
    }
}

bool VZip::isOpen() const {
    return m_pArchive != nullptr && m_pArchive->isOpen();
}

InternationalString VZip::getArchivePath() const {
    return InternationalString::fromUtf8(m_pArchive->getPath());
}

void VZip::setEncrytionPassword(const InternationalString& password) {
    // The password goes to the component as UTF-8, the form other zip tools on this
    // platform take it in.
    std::string bytes = password.toUtf8();
    m_pArchive->setPassword(bytes);
    std::fill(bytes.begin(), bytes.end(), '\0');
}

bool VZip::addNewFile(const InternationalString& path) {
    if (!isOpen()) {
        VAssertDoAssertion(u"VZip::addNewFile", __LINE__, "m_pArchive != NULL && isOpen()");
        return false;
    }
    std::error_code error;
    const fs::path file = toPath(path);
    if (!fs::is_regular_file(file, error)) {
        raise(InternationalMsg(static_cast<std::int32_t>(fileNotFound), path).getString(), std::nullopt,
              __LINE__);
    }
    const std::uint64_t size = fs::file_size(file, error);
    if (!m_pArchive->addFile(file.filename().string(), file.string(), error ? 0 : size)) {
        raise(entryText(unableToAdd, path, getArchivePath()), m_pArchive->lastError(), __LINE__);
    }
    return true;
}

void VZip::writeFileToFile(const InternationalString& path, const InternationalString* nameInArchive) {
    if (!isOpen()) {
        VAssertDoAssertion(u"VZip::writeFileToFile", __LINE__, "isOpen()");
        return;
    }
    std::string name = nameInArchive != nullptr ? nameInArchive->toUtf8() : path.toUtf8();
    // An entry named by an absolute path would point outside any folder it is unpacked in.
    name.erase(0, name.find_first_not_of('/'));
    std::error_code error;
    const std::uint64_t size = fs::file_size(toPath(path), error);
    if (error || name.empty() || !m_pArchive->addFile(name, path.toUtf8(), size)) {
        raise(entryText(unableToExtract, path, getArchivePath()),
              error ? std::nullopt : std::optional<int>(m_pArchive->lastError()), __LINE__);
    }
}

void VZip::writeBufferToFile(const char16_t* name, const std::vector<std::uint8_t>& bytes) {
    if (!isOpen()) {
        VAssertDoAssertion(u"VZip::writeBufferToFile", __LINE__, "isOpen()");
        return;
    }
    if (name == nullptr) {
        VAssertDoAssertion(u"VZip::writeBufferToFile", __LINE__, "pFilename != NULL");
        return;
    }
    if (bytes.empty()) {
        return;
    }
    const InternationalString entryName(name);
    if (m_pArchive->locate(entryName.toUtf8())) {
        // An entry of that name is never replaced.
        raise(entryText(unableToExtract, entryName, getArchivePath()), std::nullopt, __LINE__);
    }
    if (!m_pArchive->addBuffer(entryName.toUtf8(), bytes)) {
        const int error = m_pArchive->lastError();
        raise(
            entryText(error == ZIP_ER_EXISTS ? unableToExtract : unableToCreate, entryName, getArchivePath()),
            error, __LINE__);
    }
}

void VZip::extractFileToBuffer(const InternationalString& name, std::vector<std::uint8_t>& bytes) {
    const auto index = m_pArchive->locate(name.toUtf8());
    if (!index) {
        raise(entryText(unableToFind, name, getArchivePath()), std::nullopt, __LINE__);
    }
    ZipArchive::EntryInfo info;
    const bool described = m_pArchive->describe(*index, info);
    if (!described || info.size > std::numeric_limits<std::uint32_t>::max() || info.size > m_maxEntrySize) {
        raise(entryText(unableToExtract, name, getArchivePath()),
              described ? std::nullopt : std::optional<int>(m_pArchive->lastError()), __LINE__);
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.size));
    const bool read =
        m_pArchive->readEntry(*index, info.size, [&bytes](const std::uint8_t* data, std::size_t count) {
            bytes.insert(bytes.end(), data, data + count);
            return true;
        });
    if (!read) {
        bytes.clear();
        raise(entryText(unableToExtract, name, getArchivePath()), m_pArchive->lastError(), __LINE__);
    }
}

void VZip::extractFileToFile(const InternationalString& name, const InternationalString& targetDirectory) {
    if (!isOpen()) {
        VAssertDoAssertion(u"VZip::extractFileToFile", __LINE__, "isOpen()");
        return;
    }
    const auto index = m_pArchive->locate(name.toUtf8());
    if (!index) {
        raise(entryText(unableToFind, name, getArchivePath()), std::nullopt, __LINE__);
    }
    ZipArchive::EntryInfo info;
    if (!m_pArchive->describe(*index, info)) {
        raise(entryText(unableToExtract, name, getArchivePath()), m_pArchive->lastError(), __LINE__);
    }
    const std::string fileName = ZipEntryPath::bareFileName(info.name);
    const fs::path directory = toPath(targetDirectory);
    std::error_code error;
    fs::create_directories(directory, error);
    if (info.isDirectory) {
        if (!fileName.empty() && ZipEntryPath::isSafeComponent(fileName)) {
            fs::create_directories(directory / fileName, error);
        }
        return;
    }
    if (info.isSymbolicLink || !ZipEntryPath::isSafeComponent(fileName) || info.size > m_maxEntrySize) {
        raise(entryText(unableToExtract, name, getArchivePath()), std::nullopt, __LINE__);
    }
    // Saved through the safe writer, so a failed extraction leaves no half-written file behind.
    SafeFileWriter out(fromPath(directory / fileName));
    const bool ok = out.isOpen() &&
                    m_pArchive->readEntry(*index, info.size,
                                          [&out](const std::uint8_t* data, std::size_t count) {
                                              return out.write(std::string_view(
                                                  reinterpret_cast<const char*>(data), count));
                                          }) &&
                    out.commit();
    if (!ok) {
        raise(entryText(unableToExtract, name, getArchivePath()), m_pArchive->lastError(), __LINE__);
    }
}

void VZip::extractAllFilesToDirectory(const InternationalString& targetDirectory, NameFilter* filter) {
    if (!isOpen()) {
        VAssertDoAssertion(u"VZip::extractAllFilesToDirectory", __LINE__, "isOpen()");
        return;
    }
    const fs::path root = toPath(targetDirectory);
    std::error_code error;
    fs::create_directories(root, error);
    const fs::path canonicalRoot = fs::weakly_canonical(root, error);
    const std::int64_t count = m_pArchive->entryCount();
    for (std::int64_t i = 0; i < count; ++i) {
        ZipArchive::EntryInfo info;
        if (!m_pArchive->describe(static_cast<std::uint64_t>(i), info)) {
            VAssertDoAssertion(u"VZip::extractAllFilesToDirectory", __LINE__,
                               "m_pArchive->GetFileInfo( header, indexes[i] )");
            continue;
        }
        const InternationalString name = InternationalString::fromUtf8(info.name);
        // A refused file is skipped before anything is checked or made for it.
        if (!info.isDirectory && filter != nullptr && !filter->accept(name)) {
            continue;
        }
        const std::optional<fs::path> relative = ZipEntryPath::safeRelativePath(info.name);
        if (!relative || info.isSymbolicLink) {
            raise(entryText(unableToExtract, name, getArchivePath()), std::nullopt, __LINE__);
        }
        const fs::path target = root / *relative;
        const fs::path directory = info.isDirectory ? target : target.parent_path();
        // A folder already there may be a link leading elsewhere: its real place counts,
        // and it is checked before any folder is made below it.
        if (!ZipEntryPath::isWithin(fs::weakly_canonical(directory, error), canonicalRoot)) {
            raise(entryText(unableToExtract, name, getArchivePath()), std::nullopt, __LINE__);
        }
        fs::create_directories(directory, error);
        if (info.isDirectory) {
            continue;
        }
        extractFileToFile(name, fromPath(directory));
    }
}

void VZip::getFileNames(std::vector<InternationalString>& names) const {
    if (!isOpen()) {
        VAssertDoAssertion(u"VZip::getFileNames", __LINE__, "isOpen()");
        return;
    }
    const std::int64_t count = m_pArchive->entryCount();
    for (std::int64_t i = 0; i < count; ++i) {
        names.push_back(InternationalString::fromUtf8(m_pArchive->nameAt(static_cast<std::uint64_t>(i))));
    }
}
