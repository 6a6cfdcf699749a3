#pragma once

#include <memory>
#include <vector>

#include "Utils/Model/Services/ModelFramework.h"
#include "Utils/Model/Base/InternationalString.h"

class AppEventLogger;

// Static access to the running program's model services. The program's application object
// installs itself as the ModelFramework before any single instance that reads settings is
// made, and clears itself last at exit; the facade owns nothing it points to.
class AppModelServices {
public:
    static void setModelFramework(ModelFramework& framework);
    static void clearModelFramework();
    static bool isModelFrameworkPresent();
    // The installed framework, or null when none (no report: callers fall back).
    static ModelFramework* getModelFrameworkPtr();

    // These need a model framework: without one the broken precondition is reported; the
    // reference-returning ones then raise ServiceUnavailableException, the others answer
    // false or an empty list.
    static Win32Registry& getRegistry();
    static const ProductInformation& getProductInformation();
    static bool isMonitoringProduct();
    static bool isServer();
    static std::vector<NotificationPublisher*> getAllNotificationPublishers();
    static const AppCommandLineInfo& getCommandLineInfo();

    // The settings manager: the one installed with setAppSettingsManager; until one is, an
    // in-memory stand-in (tests and processes without application settings).
    static AppSettingsManager& getAppSettingsManager();
    static void setAppSettingsManager(std::shared_ptr<AppSettingsManager> manager);

    // The application's event logger, installed when event logging starts.
    static void setAppEventLogger(AppEventLogger& logger);
    static void clearAppEventLogger();
    // Reports a missing logger and raises ServiceUnavailableException.
    static AppEventLogger& getAppEventLogger();
    static AppEventLogger* getAppEventLoggerPtr();

    // The product's name: text 1900 of the language library.
    static InternationalString getProductName();

    AppModelServices() = delete;
};
