// An administrator command's arguments may hold secrets (a password, a key): the log names
// the command only, at every level and through every logger, however the helper is started.
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/System/WindowsSupport.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void writeScript(const std::filesystem::path& file, const std::string& text) {
    orv::test::writeFileBytes(file, text);
    ASSERT_EQ(::chmod(file.c_str(), 0755), 0);
}

}  // namespace

TEST(AdminCommandLog, TheLogNamesTheCommandButNoneOfItsArguments) {
    const orv::test::TempDir runtime;
    const orv::test::TempDir helperDir;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    writeScript(helperDir / "ORVAdmin", "#!/bin/sh\nexit 0\n");
    writeScript(helperDir / "launcher", "#!/bin/sh\nexec \"$@\"\n");
    WindowsSupport::setAdminHelperFolder(helperDir.path());
    WindowsSupport::setElevationLauncher(helperDir / "launcher");

    const ScopedLogCapture everything(VLogManager::getReference().getRootLogger(), VLogger::All);
    const ScopedLogCapture elevation(VLogger::getLogger(u"ORVModelCore.WindowsSupport"), VLogger::All);
    for (const bool elevated : {true, false}) {
        SCOPED_TRACE(elevated ? "helper started directly" : "helper started through the launcher");
        WindowsSupport::setElevatedForTesting(elevated);
        EXPECT_EQ(WindowsSupport::runElevatedCommand(u"setpassword", u"Hidden-Passw0rd", u"C:\\keys\\k3y-material",
                                                     nullptr),
                  0U);
    }
    WindowsSupport::setElevatedForTesting(std::nullopt);
    ::unsetenv("XDG_RUNTIME_DIR");

    std::size_t namingTheCommand = 0;
    for (const ScopedLogCapture* capture : {&everything, &elevation}) {
        for (const CapturedLogLine& line : capture->getLines()) {
            SCOPED_TRACE(line.message.toUtf8());
            EXPECT_EQ(line.message.find(u"Hidden-Passw0rd"), InternationalString::npos);
            EXPECT_EQ(line.message.find(u"k3y-material"), InternationalString::npos);
            if (line.message.find(u"ORVAdmin setpassword") != InternationalString::npos) {
                ++namingTheCommand;
            }
        }
    }
    EXPECT_GE(namingTheCommand, 2U);  // one line for each start at least
}
