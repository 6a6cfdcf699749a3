#pragma once

#include <vector>

// The model services of the running program: its application object implements this and
// installs itself in AppModelServices first thing at start-up. The classes named here
// belong to other layers and are only passed on.
class Win32Registry;
class ProductInformation;
class AppSettingsManager;
class NotificationPublisher;
class AppCommandLineInfo;

class ModelFramework {
public:
    virtual ~ModelFramework() = default;

    virtual Win32Registry& getRegistry() = 0;
    virtual const ProductInformation& getProductInformation() = 0;
    virtual AppSettingsManager& getAppSettingsManager() = 0;
    // Whether the running product is the site-monitoring edition (from the product record).
    virtual bool isMonitoringProduct() = 0;
    virtual bool isServer() { return false; }
    // The program's notification publishers; not owned by the caller.
    virtual std::vector<NotificationPublisher*> getAllNotificationPublishers() = 0;
    virtual const AppCommandLineInfo& getCommandLineInfo() = 0;

protected:
    ModelFramework() = default;
    ModelFramework(const ModelFramework&) = default;
    ModelFramework& operator=(const ModelFramework&) = default;
};
