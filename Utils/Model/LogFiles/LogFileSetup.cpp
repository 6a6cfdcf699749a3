#include "Utils/Model/LogFiles/LogFileSetup.h"

#include <filesystem>
#include <mutex>

#include "Utils/Model/LogFiles/ArchivedFileAppender.h"
#include "Utils/Model/LogFiles/LogFileNames.h"
#include "Utils/Model/LogFiles/LoggingPreferenceFileReader.h"
#include "Utils/Model/LogFiles/SimpleLayout.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"

namespace {

constexpr const char16_t* kPreferencesFileName = u"Logging.xml";

std::mutex& setupMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ArchivedFileAppender>& currentAppender() {
    static std::shared_ptr<ArchivedFileAppender> appender;
    return appender;
}

bool fileExists(const InternationalString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.toUtf8()), error);
}

}  // namespace

std::shared_ptr<ArchivedFileAppender> LogFileSetup::startFileLogging(const InternationalString& dataFolder,
                                                                     const InternationalString& homeFolder,
                                                                     const InternationalString& productName) {
    std::shared_ptr<ArchivedFileAppender> appender;
    {
        std::lock_guard lock(setupMutex());
        if (currentAppender()) {
            return currentAppender();
        }
        appender = std::make_shared<ArchivedFileAppender>(std::make_shared<SimpleLayout>());
        const InternationalString baseName = productName + u"Log";
        appender->setOutput(dataFolder.c_str(), baseName.c_str());
        VLogManager::getReference().getRootLogger()->addAppender(appender);
        currentAppender() = appender;
    }
    // Read without the lock held: the reader logs, and logging may reach this appender.
    const InternationalString inHome = LogFileNames::joinPath(homeFolder, kPreferencesFileName);
    const InternationalString inData = LogFileNames::joinPath(dataFolder, kPreferencesFileName);
    if (!homeFolder.empty() && fileExists(inHome)) {
        LoggingPreferenceFileReader::readPreferenceFile(inHome.c_str());
    } else if (!dataFolder.empty() && fileExists(inData)) {
        LoggingPreferenceFileReader::readPreferenceFile(inData.c_str());
    }
    return appender;
}

void LogFileSetup::stopFileLogging() {
    std::shared_ptr<ArchivedFileAppender> appender;
    {
        std::lock_guard lock(setupMutex());
        appender.swap(currentAppender());
    }
    if (appender) {
        appender->close();
        appender->waitForArchiving();
    }
}

std::shared_ptr<ArchivedFileAppender> LogFileSetup::getAppender() {
    std::lock_guard lock(setupMutex());
    return currentAppender();
}
