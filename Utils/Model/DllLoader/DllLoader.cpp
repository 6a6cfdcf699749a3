#include "Utils/Model/DllLoader/DllLoader.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifndef ORV_VERSION_BUILD
#define ORV_VERSION_BUILD 0
#endif

namespace {

constexpr std::size_t kVersionNumbers = 4;

const std::shared_ptr<VLogger>& loaderLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(DllLoader::kLoggerName);
    return logger;
}

bool endsWith(std::u16string_view text, std::u16string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }

// The file names of the folder in the order the file system lists them; only regular files
// (a link counts when it leads to one).
std::vector<std::filesystem::path> listFiles(const InternationalString& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(folder.toUtf8()), error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path().filename());
        }
    }
    return files;
}

}  // namespace

DllLoader::Version DllLoader::getApplicationVersion() {
    return {ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH, ORV_VERSION_BUILD};
}

DllLoader::DllLoader(const InternationalString& baseDirectory) : m_pendingBaseDirectory(baseDirectory) {}

DllLoader::~DllLoader() = default;

void DllLoader::resolvePendingPath() const {
    if (!m_pendingBaseDirectory.empty()) {
        m_path = buildPath(m_pendingBaseDirectory);
        m_pendingBaseDirectory.clear();
    }
}

void DllLoader::setPath(const char16_t* baseDirectory) {
    m_pendingBaseDirectory.clear();
    m_path = buildPath(InternationalString(baseDirectory));
}

InternationalString DllLoader::getPath() const {
    resolvePendingPath();
    return m_path;
}

const char16_t* DllLoader::getDirectoryName() const { return getDllTypeName(); }

DllLoader::Version DllLoader::getAppVersion() const { return getApplicationVersion(); }

bool DllLoader::isValidDllType(const LibraryHandle& /*library*/) const { return true; }

bool DllLoader::isValidDllName(const char16_t* /*title*/) const { return true; }

bool DllLoader::verifyVersion(const LibraryHandle& library) const { return isEqual(getVersion(library), getAppVersion()); }

DllLoader::Version DllLoader::getVersion(const LibraryHandle& library) const {
    using GetVersion = const std::int32_t*();
    if (library != nullptr) {
        if (GetVersion* getVersionExport = library->findFunction<GetVersion>("getVersion")) {
            if (const std::int32_t* numbers = getVersionExport()) {
                return Version(numbers, numbers + kVersionNumbers);
            }
        }
    }
    return Version(kVersionNumbers, 0);
}

InternationalString DllLoader::buildPath(const InternationalString& baseDirectory) const {
    if (baseDirectory.empty()) {
        VAssertDoAssertion(u"DllLoader::buildPath", __LINE__, "!baseDir.empty()");
        return {};
    }
    InternationalString path = baseDirectory;
    while (!path.empty() && isSeparator(path.back())) {
        path.pop_back();
    }
    const InternationalString directoryName(getDirectoryName());
    if (!directoryName.empty()) {
        path += u'/';
        path += directoryName;
    }
    return path;
}

const char16_t* DllLoader::getBuildTypeSuffix(const char16_t* name) {
    const std::u16string_view text = name != nullptr ? std::u16string_view(name) : std::u16string_view();
    if (endsWith(text, kOtherBuildTypeSuffix)) {
        return kOtherBuildTypeSuffix;
    }
    if (endsWith(text, kBuildTypeSuffix)) {
        return kBuildTypeSuffix;
    }
    return nullptr;
}

InternationalString DllLoader::stripOutName(const char16_t* name) {
    InternationalString stripped(name);
    if (const char16_t* suffix = getBuildTypeSuffix(name)) {
        stripped.resize(stripped.size() - std::char_traits<char16_t>::length(suffix));
    }
    return stripped;
}

InternationalString DllLoader::getDllPath(const char16_t* name) const {
    resolvePendingPath();
    if (m_path.empty()) {
        VAssertDoAssertion(u"DllLoader::getDllPath", __LINE__, "!m_path.empty()");
    }
    // Everything from the first "." on is dropped: "English.old" is "English". This also
    // keeps a name from a settings file inside the folder, as no ".." survives the cut.
    InternationalString title(name);
    const auto dot = title.find(u'.');
    if (dot != InternationalString::npos) {
        title.resize(dot);
    }
    std::replace(title.begin(), title.end(), u'\\', u'/');
    return m_path + u'/' + title + kBuildTypeSuffix + kLibraryExtension;
}

LibraryHandle DllLoader::loadDll(const char16_t* name) {
    const InternationalString stripped = stripOutName(name);
    const InternationalString path = getDllPath(stripped.c_str());
    if (m_path.empty()) {
        // Without a folder the path names a file at the root of the file system: a library
        // of this kind is never taken from anywhere but its own folder.
        return nullptr;
    }
    return LoadedLibrary::load(path);
}

bool DllLoader::isEqual(const Version& first, const Version& second) { return first == second; }

InternationalString DllLoader::versionToString(const Version& version) {
    InternationalString text;
    for (std::size_t i = 0; i < version.size(); ++i) {
        if (i != 0) {
            text += u'.';
        }
        text += InternationalString::fromAscii(std::to_string(version[i]));
    }
    return text;
}

void DllLoader::loadAllDlls() {
    resolvePendingPath();
    if (m_path.empty()) {
        VAssertDoAssertion(u"DllLoader::loadAllDlls", __LINE__, "!m_path.empty()");
        return;
    }
    const std::shared_ptr<VLogger>& logger = loaderLogger();
    const InternationalString wantedEnding = InternationalString(kBuildTypeSuffix) + kLibraryExtension;
    std::vector<InternationalString> mismatched;

    for (const std::filesystem::path& file : listFiles(m_path)) {
        const InternationalString fileName = InternationalString::fromUtf8(file.string());
        if (!endsWith(fileName, wantedEnding)) {
            continue;
        }
        const InternationalString title = fileName.substr(0, fileName.size() - std::u16string_view(kLibraryExtension).size());
        const char16_t* suffix = getBuildTypeSuffix(title.c_str());
        if (suffix == nullptr || std::u16string_view(suffix) != kBuildTypeSuffix) {
            continue;  // the other build type's library
        }
        if (!isValidDllName(title.c_str())) {
            continue;
        }
        const LibraryHandle library = loadDll(title.c_str());
        if (library == nullptr) {
            if (logger->isErrorEnabled()) {
                logger->logVARGS(VLogger::Error, u"DllLoader::loadAllDlls", __LINE__, u"Unable to load DLL: %s", title);
            }
            continue;
        }
        if (!isValidDllType(library)) {
            // Refused: nobody keeps the handle, so the library leaves the process again.
            if (logger->isErrorEnabled()) {
                logger->logVARGS(VLogger::Error, u"DllLoader::loadAllDlls", __LINE__, u"Not a valid DLL type: %s", title);
            }
            continue;
        }
        const bool wasAdded = addDll(library, title.c_str());
        if (!wasAdded) {
            VAssertDoAssertion(u"DllLoader::loadAllDlls", __LINE__, "wasAdded");
        }
        if (!verifyVersion(library)) {
            mismatched.push_back(title);
            if (logger->isErrorEnabled()) {
                logger->logVARGS(VLogger::Error, u"DllLoader::loadAllDlls", __LINE__,
                                 u"Dll %s version %s does not match app version %s", title,
                                 versionToString(getVersion(library)), versionToString(getAppVersion()));
            }
        }
    }

    if (!mismatched.empty()) {
        InternationalString report = u"The following " + InternationalString(getDllTypeName()) +
                                     u" files are older than the application\nPlease upgrade them\n";
        for (const InternationalString& title : mismatched) {
            report += u'\t' + title + u'\n';
        }
        DefaultClientServices::reportIssue(report.c_str(), ClientServices::Error, false);
    }
}
