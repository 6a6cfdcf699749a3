#pragma once

#include <cstdint>
#include <vector>

#include "Utils/Model/DllLoader/LoadedLibrary.h"
#include "Utils/Model/Base/InternationalString.h"

// Base of every loader of one kind of plug-in or resource library kept in one folder
// (languages, device families, notification publishers, the product definition). It finds
// the libraries of this build type in its folder, loads each, lets the subclass check and
// take it, and compares the version each one exports with the application's. A library of
// another version is still used: the difference is logged and all such libraries are named
// in one report to the user at the end of the scan.
//
// Library files are named after their kind-specific name with the build-type suffix "U"
// before the extension: the language library "English" is the file "EnglishU.so". Every
// library may export `getVersion`: a plain function without arguments returning a pointer
// to four signed 32-bit numbers (major, minor, revision, build), valid while it is loaded.
class DllLoader {
public:
    using Version = std::vector<std::int32_t>;

    static constexpr const char16_t* kBuildTypeSuffix = u"U";
    // The suffix of the other build type: recognised, and never accepted by the scan.
    static constexpr const char16_t* kOtherBuildTypeSuffix = u"UD";
    static constexpr const char16_t* kLibraryExtension = u".so";
    // The logger of every loader line.
    static constexpr const char16_t* kLoggerName = u"Language";

    // The version compiled into the core library: the program's major, minor and patch
    // numbers and its build number.
    static Version getApplicationVersion();

    // With a base directory, the folder is that directory's sub-folder of this kind (worked
    // out on first use, as the kind's directory name is the subclass's to give).
    explicit DllLoader(const InternationalString& baseDirectory = InternationalString());
    DllLoader(const DllLoader&) = default;
    DllLoader& operator=(const DllLoader&) = default;
    virtual ~DllLoader();

    // The folder searched: the base directory's sub-folder of this kind.
    void setPath(const char16_t* baseDirectory);
    InternationalString getPath() const;

    // Loads every library of the folder (see the source for the steps).
    void loadAllDlls();

protected:
    // The kind's name, used in the report and as the default directory name.
    virtual const char16_t* getDllTypeName() const = 0;
    virtual const char16_t* getDirectoryName() const;
    virtual Version getAppVersion() const;
    virtual bool isValidDllType(const LibraryHandle& library) const;
    virtual bool isValidDllName(const char16_t* title) const;
    // Takes the library (keeping a copy of the handle keeps it loaded); whether it was added.
    virtual bool addDll(const LibraryHandle& library, const char16_t* title) = 0;
    virtual bool verifyVersion(const LibraryHandle& library) const;
    // The four numbers the library exports, or four zeros without the export.
    virtual Version getVersion(const LibraryHandle& library) const;

    // Loads one library of the kind by name ("English" or "EnglishU"); null when it cannot.
    LibraryHandle loadDll(const char16_t* name);
    // The file of a library of the kind: the folder, the name up to its first ".", "U.so".
    InternationalString getDllPath(const char16_t* name) const;
    InternationalString buildPath(const InternationalString& baseDirectory) const;

    static bool isEqual(const Version& first, const Version& second);
    // The name without its build-type suffix; unchanged without one.
    static InternationalString stripOutName(const char16_t* name);
    // "UD", "U" or null, by how the name ends (case-sensitive).
    static const char16_t* getBuildTypeSuffix(const char16_t* name);
    // "3.17.0.5140".
    static InternationalString versionToString(const Version& version);

private:
    // Builds the folder from a base directory given to the constructor, now that the
    // subclass can name its directory.
    void resolvePendingPath() const;

    mutable InternationalString m_path;
    mutable InternationalString m_pendingBaseDirectory;
};
