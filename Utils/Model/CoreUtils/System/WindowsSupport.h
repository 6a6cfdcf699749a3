#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

// A button that can show the mark of a command that asks for administrator rights. The
// user-interface layer implements it for its buttons.
class ElevationShieldTarget {
public:
    virtual ~ElevationShieldTarget() = default;
    virtual void setElevationShield(bool show) = 0;
};

// Administrator rights and administrator commands. A command runs in the admin helper
// program ("ORVAdmin", in the program's own folder): started directly when the process is
// already root or no elevation is asked for, else through pkexec. The helper gets
//     ORVAdmin --args-file <file> -- <command> <arguments...>
// as its argument vector, and the same items in the argument file (see ElevatedCommandArgs),
// which lies in a fresh folder inside the user's private runtime folder and is removed once
// the helper has ended. The result is the helper's exit code, or 0xFFFFFFFF when the helper
// did not run, did not end normally, or the wait ended first (the application quitting).
// The helper is only ever started by its absolute path: when the program's own folder
// cannot be found (or the folder set is not absolute) nothing is run.
class WindowsSupport {
public:
    static constexpr std::uint32_t kNotRun = 0xFFFFFFFFu;

    WindowsSupport& operator=(const WindowsSupport&) { return *this; }

    static bool isVista();
    // Whether the process runs with administrator (root) rights.
    static bool isElevated();
    static bool isElevationRequired();
    static void addShieldToButtonIfRequired(ElevationShieldTarget* button, bool show);

    // The arguments are null-terminated texts; the list ends at the first null pointer.
    template <class... Args>
    static std::uint32_t runElevatedCommand(const InternationalString& command, Args... args) {
        return runAdminCommand(command, true, u"Admin", collect({static_cast<const char16_t*>(args)...}));
    }
    template <class... Args>
    static std::uint32_t runElevated64BitComand(const InternationalString& command, Args... args) {
        return runAdminCommand(command, true, u"Admin64", collect({static_cast<const char16_t*>(args)...}));
    }
    template <class... Args>
    static std::uint32_t run64BitComand(const InternationalString& command, Args... args) {
        return runAdminCommand(command, false, u"Admin64", collect({static_cast<const char16_t*>(args)...}));
    }
    static std::uint32_t runElevatedCommand(const InternationalString& command,
                                            const std::vector<InternationalString>& arguments) {
        return runAdminCommand(command, true, u"Admin", arguments);
    }

    // The helper's file name: the product name without blanks, then the suffix.
    static InternationalString adminHelperFileName(const InternationalString& productName, const char16_t* suffix);
    // The command line as one text, as the shell's elevated start was given it: each
    // argument in quotes, a trailing backslash doubled. Never logged: arguments may hold
    // secrets.
    static InternationalString buildParameterText(const InternationalString& command,
                                                  const std::vector<InternationalString>& arguments);

    // Settings of the platform (tests and installations that differ): the folder of the
    // admin helper (default: the program's own folder), the elevation launcher (default:
    // "/usr/bin/pkexec") and, for tests only, what isElevated answers.
    static void setAdminHelperFolder(const std::filesystem::path& folder);
    static void setElevationLauncher(const std::filesystem::path& launcher);
    static void setElevatedForTesting(std::optional<bool> elevated);

private:
    static std::uint32_t runAdminCommand(const InternationalString& command, bool elevate, const char16_t* helperSuffix,
                                         const std::vector<InternationalString>& arguments);
    // Waits for the helper while the user interface goes on; true once it has ended, with
    // its exit code (kNotRun when it did not end normally).
    static bool waitForProcessToExit(pid_t process, std::uint32_t milliseconds, std::uint32_t& exitCode);
    static std::vector<InternationalString> collect(std::initializer_list<const char16_t*> args);
};
