#pragma once

#include "Utils/Model/Base/InternationalString.h"

class IAppVersion;

// The one place that knows where the program's files lie. The program's own folder (the
// home directory) is where the running program file is; the two data folders (the one
// shared by all of the maker's programs, and this program's own) are given by the main
// program at start-up and everything else is worked out from them: each folder once, on
// its first request, created when missing, and handed out as a text that stays valid until
// the process ends. "/" is the separator; folders documented as ending in a separator end
// in "/".
//
// The data folders come from one root: the one given on the command line, else the one in
// the environment variable ORV_DATA_ROOT, else the user's XDG data folder
// ($XDG_DATA_HOME, or ~/.local/share). Below it the maker's folder holds "Common" (shared)
// and one folder per product (composeDataFolders).
class AppDirectories {
public:
    // Environment variable naming the data root when the command line gives none.
    static constexpr const char* kDataRootVariable = "ORV_DATA_ROOT";

    struct DataFolders {
        InternationalString commonDir;       // ends in "/"
        InternationalString appSpecificDir;  // ends in "/"
    };

    // Stores the six texts; the last two are the data folders every folder below depends
    // on. Folders already handed out keep their values. A null text is reported and taken
    // as empty.
    static void setHomeDirectoryKeys(const char16_t* envVariableName, const char16_t* appRootKey,
                                     const char16_t* homeDirKey, const char16_t* defaultHomeDir,
                                     const char16_t* commonDir, const char16_t* appSpecificDir);

    // The root below which the data folders lie: the command-line value when given and not
    // empty, else ORV_DATA_ROOT, else $XDG_DATA_HOME, else $HOME/.local/share. No trailing "/".
    static InternationalString getDataRoot(const char16_t* commandLineRoot = nullptr);
    // root/<company>/Common/ and root/<company>/<product>/ from the program's version
    // record; an empty company name leaves its level out.
    static DataFolders composeDataFolders(const InternationalString& root, const IAppVersion& version);

    // Folders, each worked out once (see the source for which end in "/").
    static const char16_t* getHomeDir();
    static const char16_t* getCommonDir();
    static const char16_t* getAppSpecificDir();
    static const char16_t* getCommonSettingsDir();
    static const char16_t* getAppSpecificSettingsDir();
    static const char16_t* getTempDir();
    static const char16_t* getConnectionsDir();
    static const char16_t* getEventLogsDir();
    static const char16_t* getModelsDir();
    static const char16_t* getFirmwareDir();
    static const char16_t* getDocumentationDir();
    // Plug-in folders beside the program: device families and notification publishers.
    static const char16_t* getDeviceFamilyDir();
    static const char16_t* getRemoteNotificationDir();
    // The sub-folder of a site's monitoring folder that holds its configuration: "Config".
    static const char16_t* getMonitoringConfigSubDir();

    // The folder of a site's monitoring files: beside the site file, named after it, with
    // the optional sub-folder; created; then the optional file name. Empty for an empty base.
    static InternationalString buildMonitoringPath(const char16_t* baseFilename, const char16_t* subDir,
                                                   const char16_t* fileName);

    // The program's folder in place of the running file's (a root given on the command
    // line); only folders not yet worked out follow it. Null or empty: the program file's.
    static void setHomeDirOverride(const char16_t* homeDir);
    // Forgets every folder worked out, so the next request works it out again (tests, and
    // a program that moves its data root before anything used the folders).
    static void forgetWorkedOutFolders();

    static const InternationalString& getEnvVariableName();
    static const InternationalString& getAppRootKey();
    static const InternationalString& getHomeDirKey();
    static const InternationalString& getDefaultHomeDir();

    AppDirectories() = delete;

private:
    static InternationalString createAppDataSubDir(const char16_t* name, bool common);
    static InternationalString locateHomeSubDir(const char16_t* name);
};
