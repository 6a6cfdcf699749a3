#include "Utils/Model/CoreUtils/System/WindowsSupport.h"

#include <mutex>
#include <system_error>

#include "Platform/Dispatch/ProcessExit.h"
#include "Platform/Posix/TemporaryFolder.h"
#include "Platform/Process/ChildProcess.h"
#include "Platform/Process/DynamicLibrary.h"
#include "Platform/Process/ProcessIdentity.h"
#include "Utils/Model/CoreUtils/System/AppVersion.h"
#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Utils/Model/CoreUtils/System/WinOSVersion.h"
#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"
#include "Utils/Model/CoreUtils/VLogger.h"

namespace {

// pkexec's own failures: the user dismissed the prompt (126) or was not authorised (127).
constexpr int kLauncherDismissed = 126;
constexpr int kLauncherNotAuthorised = 127;

struct PlatformSettings {
    std::mutex mutex;
    std::filesystem::path helperFolder;
    std::filesystem::path launcher = "/usr/bin/pkexec";
    std::optional<bool> elevatedOverride;
};

PlatformSettings& settings() {
    static PlatformSettings instance;
    return instance;
}

std::filesystem::path helperFolder() {
    PlatformSettings& s = settings();
    std::lock_guard lock(s.mutex);
    if (!s.helperFolder.empty()) {
        return s.helperFolder;
    }
    return orv::platform::programFolder();
}

std::filesystem::path launcher() {
    PlatformSettings& s = settings();
    std::lock_guard lock(s.mutex);
    return s.launcher;
}

// The helper in its folder; none when the folder is not known as an absolute path (the
// program's own folder could not be found): a bare or relative name would be looked up in
// the working folder, where anyone may have put a program of that name.
std::optional<std::filesystem::path> helperPath(const InternationalString& helperName) {
    const std::filesystem::path folder = helperFolder();
    if (folder.empty() || !folder.is_absolute()) {
        return std::nullopt;
    }
    return folder / helperName.toUtf8();
}

// A fresh folder for one command's argument file, inside the private runtime folder.
std::filesystem::path makeCommandFolder() {
    const std::filesystem::path runtime = orv::platform::privateRuntimeFolder();
    if (runtime.empty()) {
        return {};
    }
    return orv::posix::makeTemporaryFolder(runtime, "admin-");
}

}  // namespace

bool WindowsSupport::isVista() { return WinOSVersion::getReference().isAtLeastWindowsVista(); }

bool WindowsSupport::isElevated() {
    {
        PlatformSettings& s = settings();
        std::lock_guard lock(s.mutex);
        if (s.elevatedOverride) {
            return *s.elevatedOverride;
        }
    }
    if (!isVista()) {
        return false;
    }
    return orv::platform::effectiveUserId() == 0;
}

bool WindowsSupport::isElevationRequired() { return isVista() && !isElevated(); }

void WindowsSupport::addShieldToButtonIfRequired(ElevationShieldTarget* button, bool show) {
    if (button != nullptr && isElevationRequired()) {
        button->setElevationShield(show);
    }
}

std::vector<InternationalString> WindowsSupport::collect(std::initializer_list<const char16_t*> args) {
    std::vector<InternationalString> arguments;
    for (const char16_t* arg : args) {
        if (arg == nullptr) {
            break;
        }
        arguments.emplace_back(arg);
    }
    return arguments;
}

InternationalString WindowsSupport::adminHelperFileName(const InternationalString& productName, const char16_t* suffix) {
    InternationalString name;
    for (char16_t c : productName) {
        if (c != u' ') {
            name.push_back(c);
        }
    }
    return name + InternationalString(suffix);
}

InternationalString WindowsSupport::buildParameterText(const InternationalString& command,
                                                       const std::vector<InternationalString>& arguments) {
    InternationalString text = command;
    for (InternationalString argument : arguments) {
        const char16_t* quote = !argument.empty() && argument.front() == u'"' ? u"\"\"" : u"\"\"\"";
        if (!argument.empty() && argument.back() == u'\\') {
            argument.push_back(u'\\');
        }
        text += u" ";
        text += quote;
        text += argument;
        text += quote;
    }
    return text;
}

void WindowsSupport::setAdminHelperFolder(const std::filesystem::path& folder) {
    PlatformSettings& s = settings();
    std::lock_guard lock(s.mutex);
    s.helperFolder = folder;
}

void WindowsSupport::setElevationLauncher(const std::filesystem::path& launcherPath) {
    PlatformSettings& s = settings();
    std::lock_guard lock(s.mutex);
    s.launcher = launcherPath;
}

void WindowsSupport::setElevatedForTesting(std::optional<bool> elevated) {
    PlatformSettings& s = settings();
    std::lock_guard lock(s.mutex);
    s.elevatedOverride = elevated;
}

std::uint32_t WindowsSupport::runAdminCommand(const InternationalString& command, bool elevate,
                                              const char16_t* helperSuffix,
                                              const std::vector<InternationalString>& arguments) {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"ORVModelCore.WindowsSupport");

    const InternationalString helperName = adminHelperFileName(AppVersion().getProductName(), helperSuffix);
    const std::optional<std::filesystem::path> helper = helperPath(helperName);
    if (!helper) {
        logger->logImmutable(VLogger::Error, u"WindowsSupport::runAdminCommand", __LINE__,
                             u"The admin helper's folder is not known; nothing is run.");
        return kNotRun;
    }

    // The argument file lives in a folder of its own that only this user can enter, so no
    // one else can read the command or plant a file (or a link) in its place.
    const std::filesystem::path folder = makeCommandFolder();
    if (folder.empty()) {
        return kNotRun;
    }
    const std::filesystem::path argsFile = folder / ElevatedCommandArgs::kFileName;
    auto removeFiles = [&] {
        std::error_code ignored;
        std::filesystem::remove(argsFile, ignored);
        std::filesystem::remove(folder, ignored);
    };
    if (!ElevatedCommandArgs::write(argsFile, command, arguments)) {
        removeFiles();
        return kNotRun;
    }

    const bool throughLauncher = elevate && isElevationRequired();

    // The command's name only: its arguments may carry secrets (a password, a key), and
    // no secret goes to a log, whatever its level.
    if (logger->isTraceEnabled()) {
        logger->logVARGS(VLogger::Trace, u"WindowsSupport::runAdminCommand", __LINE__,
                         u"\nWindowsSupport::runAdminCommand: %s %s\n", helperName, command);
    }

    orv::platform::SpawnRequest request;
    request.workingDirectory = helper->parent_path().string();
    std::vector<std::string> helperArgs = {"--args-file", argsFile.string(), "--", command.toUtf8()};
    for (const InternationalString& argument : arguments) {
        helperArgs.push_back(argument.toUtf8());
    }
    if (throughLauncher) {
        request.program = launcher().string();
        request.arguments.push_back(helper->string());
    } else {
        request.program = helper->string();
    }
    request.arguments.insert(request.arguments.end(), helperArgs.begin(), helperArgs.end());

    int error = 0;
    const pid_t pid = orv::platform::spawnProcess(request, error);
    if (pid < 0) {
        removeFiles();
        return kNotRun;
    }
    std::uint32_t exitCode = kNotRun;
    if (!waitForProcessToExit(pid, 0xFFFFFFFFu, exitCode)) {
        // The helper still runs: reap it and tidy up once it ends, so it can still read its file.
        orv::platform::reapInBackground(pid, {argsFile, folder});
        return kNotRun;
    }
    removeFiles();
    if (throughLauncher && (exitCode == kLauncherDismissed || exitCode == kLauncherNotAuthorised)) {
        return kNotRun;
    }
    return exitCode;
}

bool WindowsSupport::waitForProcessToExit(pid_t process, std::uint32_t milliseconds, std::uint32_t& exitCode) {
    // On the user-interface thread the wait keeps its posted work running, so the window
    // stays responsive; the wait ends early when the application is quitting.
    bool ended = false;
    try {
        orv::dispatch::ProcessExit exited(process);
        if (SynchronousWait::wait(exited, milliseconds) != 0) {
            return false;
        }
        ended = true;  // only reaping is left
    } catch (const std::system_error&) {
        // No process handle to watch: wait without pumping.
    }
    int codeOrSignal = 0;
    const orv::platform::WaitResult result =
        orv::platform::waitForChild(process, ended ? 0xFFFFFFFFu : milliseconds, codeOrSignal);
    switch (result) {
    case orv::platform::WaitResult::Exited:
        exitCode = static_cast<std::uint32_t>(codeOrSignal);
        return true;
    case orv::platform::WaitResult::Signalled:
        exitCode = kNotRun;
        return true;
    case orv::platform::WaitResult::TimedOut:
    case orv::platform::WaitResult::Failed:
        break;
    }
    return false;
}
