#include "Utils/Model/AppDirectories/AppDirectories.h"

#include "Platform/Process/DynamicLibrary.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/System/AppVersion.h"
#include "Utils/Model/Base/VAssert.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

constexpr char16_t kSeparator = u'/';

// Everything the class keeps, behind one lock: the folder operations may be reached from
// worker threads (log files, archiving) while the UI thread asks for the first time.
struct DirectoryState {
    std::recursive_mutex lock;

    InternationalString envVariableName;
    InternationalString appRootKey;
    InternationalString homeDirKey;
    InternationalString defaultHomeDir;
    InternationalString commonDir;
    InternationalString appSpecificDir;
    InternationalString homeDirOverride;

    // One slot per folder operation; a slot is filled once and only read afterwards.
    // The texts live in a std::optional that is never reset while the process runs
    // (forgetWorkedOutFolders aside), so the pointers handed out stay valid.
    std::optional<InternationalString> home, common, appSpecific, commonSettings, appSpecificSettings, temp,
        connections, eventLogs, models, firmware, documentation, deviceFamily, remoteNotification;
};

DirectoryState& state() {
    // Never destroyed: folder texts are handed out as pointers that callers may hold
    // through static destruction.
    static DirectoryState* const s = new DirectoryState;
    return *s;
}

// Takes a text; a null one is reported as the string assignment reports it and taken as empty.
void assignText(InternationalString& target, const char16_t* text) { target = text; }

InternationalString withTrailingSeparator(InternationalString path) {
    if (!path.empty() && path.back() != kSeparator) {
        path += kSeparator;
    }
    return path;
}

InternationalString withoutTrailingSeparators(InternationalString path) {
    while (path.size() > 1 && path.back() == kSeparator) {
        path.pop_back();
    }
    return path;
}

InternationalString environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? InternationalString::fromUtf8(value) : InternationalString();
}

// Works a folder out once: `compute` gives the text and creates the folder as it needs.
const char16_t* workOutOnce(std::optional<InternationalString>& slot, const auto& compute) {
    DirectoryState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!slot.has_value()) {
        slot.emplace(compute());
    }
    return slot->c_str();
}

// Creates a folder with every missing level; a failure is reported with the operation's
// own text, and the path is handed out anyway.
void ensureFolder(const InternationalString& folder, const char16_t* function, int line, const char* expression) {
    if (!FileMethods::ensureDirectoryExists(folder.c_str())) {
        VAssertDoAssertion(function, line, expression);
    }
}

InternationalString createdFolder(InternationalString folder, const char16_t* function, int line, const char* expression) {
    ensureFolder(folder, function, line, expression);
    return folder;
}

}  // namespace

void AppDirectories::setHomeDirectoryKeys(const char16_t* envVariableName, const char16_t* appRootKey,
                                          const char16_t* homeDirKey, const char16_t* defaultHomeDir,
                                          const char16_t* commonDir, const char16_t* appSpecificDir) {
    DirectoryState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    assignText(s.envVariableName, envVariableName);
    assignText(s.appRootKey, appRootKey);
    assignText(s.homeDirKey, homeDirKey);
    assignText(s.defaultHomeDir, defaultHomeDir);
    assignText(s.commonDir, commonDir);
    assignText(s.appSpecificDir, appSpecificDir);
}

const InternationalString& AppDirectories::getEnvVariableName() { return state().envVariableName; }
const InternationalString& AppDirectories::getAppRootKey() { return state().appRootKey; }
const InternationalString& AppDirectories::getHomeDirKey() { return state().homeDirKey; }
const InternationalString& AppDirectories::getDefaultHomeDir() { return state().defaultHomeDir; }

InternationalString AppDirectories::getDataRoot(const char16_t* commandLineRoot) {
    InternationalString root(commandLineRoot);
    if (root.empty()) {
        root = environmentText(kDataRootVariable);
    }
    if (root.empty()) {
        // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
        root = environmentText("XDG_DATA_HOME");
        if (!root.empty() && root.front() != kSeparator) {
            root.clear();
        }
    }
    if (root.empty()) {
        const InternationalString home = environmentText("HOME");
        if (!home.empty()) {
            root = withTrailingSeparator(home) + u".local/share";
        }
    }
    FileMethods::normalisePath(root);
    return withoutTrailingSeparators(root);
}

AppDirectories::DataFolders AppDirectories::composeDataFolders(const InternationalString& root,
                                                               const IAppVersion& version) {
    InternationalString base = withTrailingSeparator(root);
    const InternationalString company = version.getCompanyName();
    if (!company.empty()) {
        base += FileMethods::getValidFilename(company.c_str(), u'_') + kSeparator;
    }
    DataFolders folders;
    folders.commonDir = base + u"Common/";
    folders.appSpecificDir = base + FileMethods::getValidFilename(version.getProductName().c_str(), u'_') + kSeparator;
    return folders;
}

void AppDirectories::setHomeDirOverride(const char16_t* homeDir) {
    DirectoryState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    InternationalString folder(homeDir);
    FileMethods::normalisePath(folder);
    s.homeDirOverride = withoutTrailingSeparators(folder);
}

void AppDirectories::forgetWorkedOutFolders() {
    DirectoryState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    for (auto* slot : {&s.home, &s.common, &s.appSpecific, &s.commonSettings, &s.appSpecificSettings, &s.temp,
                       &s.connections, &s.eventLogs, &s.models, &s.firmware, &s.documentation, &s.deviceFamily,
                       &s.remoteNotification}) {
        slot->reset();
    }
}

const char16_t* AppDirectories::getHomeDir() {
    DirectoryState& s = state();
    return workOutOnce(s.home, [&s] {
        InternationalString folder = s.homeDirOverride;
        if (folder.empty()) {
            const std::string programFolder = orv::platform::programFolder();
            if (programFolder.empty()) {
                // The running program file is unknown: there is no folder to cut it at.
                VAssertDoAssertion(u"AppDirectories::getHomeDir", __LINE__, "false");
                return InternationalString();
            }
            folder = InternationalString::fromUtf8(programFolder);
        }
        if (!FileMethods::doesDirectoryExist(folder.c_str())) {
            VAssertDoAssertion(u"AppDirectories::getHomeDir", __LINE__, "FileMethods::doesDirectoryExist(buff)");
        }
        return folder;
    });
}

const char16_t* AppDirectories::getCommonDir() {
    DirectoryState& s = state();
    return workOutOnce(s.common, [&s] {
        if (s.commonDir.empty()) {
            VAssertDoAssertion(u"AppDirectories::getCommonDir", __LINE__, "!ms_commonDir.empty()");
        }
        InternationalString folder = s.commonDir;
        FileMethods::normalisePath(folder);
        if (!folder.empty()) {
            ensureFolder(folder, u"AppDirectories::getCommonDir", __LINE__, "result");
        }
        return folder;
    });
}

const char16_t* AppDirectories::getAppSpecificDir() {
    DirectoryState& s = state();
    return workOutOnce(s.appSpecific, [&s] {
        if (s.appSpecificDir.empty()) {
            VAssertDoAssertion(u"AppDirectories::getAppSpecificDir", __LINE__, "!ms_appSpecificDir.empty()");
        }
        InternationalString folder = s.appSpecificDir;
        FileMethods::normalisePath(folder);
        if (!folder.empty()) {
            ensureFolder(folder, u"AppDirectories::getAppSpecificDir", __LINE__, "result");
        }
        return folder;
    });
}

InternationalString AppDirectories::createAppDataSubDir(const char16_t* name, bool common) {
    InternationalString folder = common ? getCommonDir() : getAppSpecificDir();
    folder += name;
    folder += kSeparator;
    ensureFolder(folder, u"AppDirectories::createAppDataSubDir", __LINE__, "result");
    return folder;
}

InternationalString AppDirectories::locateHomeSubDir(const char16_t* name) {
    // No length cut: a path here is as long as it needs to be.
    return FileMethods::appendPath(getHomeDir(), name);
}

const char16_t* AppDirectories::getCommonSettingsDir() {
    return workOutOnce(state().commonSettings, [] { return createAppDataSubDir(u"Settings", true); });
}

const char16_t* AppDirectories::getAppSpecificSettingsDir() {
    return workOutOnce(state().appSpecificSettings, [] { return createAppDataSubDir(u"Settings", false); });
}

const char16_t* AppDirectories::getTempDir() {
    return workOutOnce(state().temp, [] {
        return createdFolder(InternationalString(getAppSpecificDir()) + u"Temp/", u"AppDirectories::getTempDir", __LINE__,
                             "FileMethods::ensureDirectoryExists(tempDirectory.c_str())");
    });
}

const char16_t* AppDirectories::getConnectionsDir() {
    return workOutOnce(state().connections, [] {
        return createdFolder(FileMethods::appendPath(getCommonDir(), u"Connections"), u"AppDirectories::getConnectionsDir",
                             __LINE__, "FileMethods::ensureDirectoryExists(connectionsDirectory.c_str())");
    });
}

const char16_t* AppDirectories::getEventLogsDir() {
    return workOutOnce(state().eventLogs, [] {
        return createdFolder(FileMethods::appendPath(getAppSpecificDir(), u"EventLogs"), u"AppDirectories::getEventLogsDir",
                             __LINE__, "FileMethods::ensureDirectoryExists(eventlogsDirectory.c_str())");
    });
}

const char16_t* AppDirectories::getModelsDir() {
    return workOutOnce(state().models, [] {
        return createdFolder(FileMethods::appendPath(getCommonDir(), u"Models"), u"AppDirectories::getModelsDir", __LINE__,
                             "FileMethods::ensureDirectoryExists(modelsDirectory.c_str())");
    });
}

const char16_t* AppDirectories::getFirmwareDir() {
    return workOutOnce(state().firmware, [] {
        // The ".." stays in the text: the firmware lies beside the program's folder, in the
        // folder that the maker's installations share.
        return createdFolder(FileMethods::appendPath(getHomeDir(), u"../Common/Firmware"), u"AppDirectories::getFirmwareDir",
                             __LINE__, "FileMethods::ensureDirectoryExists(firmwareDir.c_str())");
    });
}

const char16_t* AppDirectories::getDocumentationDir() {
    return workOutOnce(state().documentation, [] {
        return createdFolder(locateHomeSubDir(u"Documentation"), u"AppDirectories::getDocumentationDir", __LINE__,
                             "FileMethods::ensureDirectoryExists(documentationDirectory.c_str())");
    });
}

const char16_t* AppDirectories::getDeviceFamilyDir() {
    // Plug-ins are installed with the program: the folder is looked up, never created.
    return workOutOnce(state().deviceFamily, [] { return locateHomeSubDir(u"DeviceFamily"); });
}

const char16_t* AppDirectories::getRemoteNotificationDir() {
    return workOutOnce(state().remoteNotification, [] { return locateHomeSubDir(u"RemoteNotification"); });
}

const char16_t* AppDirectories::getMonitoringConfigSubDir() { return u"Config"; }

InternationalString AppDirectories::buildMonitoringPath(const char16_t* baseFilename, const char16_t* subDir,
                                                        const char16_t* fileName) {
    if (baseFilename == nullptr) {
        VAssertDoAssertion(u"AppDirectories::buildMonitoringPath", __LINE__, "baseFilename != NULL");
        return {};
    }
    if (baseFilename[0] == u'\0') {
        return {};
    }
    const InternationalString siteName = FileMethods::getFilenameFromPath(baseFilename);
    const bool haveSubDir = subDir != nullptr && subDir[0] != u'\0';
    if (siteName.empty() && subDir != nullptr) {
        VAssertDoAssertion(u"AppDirectories::buildMonitoringPath", __LINE__, "!siteName.empty() || subDir == NULL");
    }
    InternationalString result = FileMethods::getPathFromFilename(baseFilename) + kSeparator;
    if (!siteName.empty()) {
        result += siteName + kSeparator;
    }
    if (haveSubDir) {
        result += InternationalString(subDir) + kSeparator;
    }
    FileMethods::ensureDirectoryExists(result.c_str());
    if (fileName != nullptr) {
        result += fileName;
    }
    FileMethods::normalisePath(result);
    return result;
}
