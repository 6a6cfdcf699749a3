#include "Utils/Model/Services/AppModelServices.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Services/RequiredService.h"

// getAppSettingsManager and setAppSettingsManager are defined beside the settings stand-in
// (Utils/Model/Services/StubAppSettingsManager.cpp), which they fall back to.

namespace {

constexpr std::uint32_t kProductNameText = 1900;

std::atomic<ModelFramework*> s_modelFramework{nullptr};
std::atomic<AppEventLogger*> s_appEventLogger{nullptr};

constexpr const char* kModelFrameworkRequired = "m_pModelFramework != NULL";

ModelFramework* requireModelFramework(const char16_t* function, int line) {
    return requireService(s_modelFramework, function, line, kModelFrameworkRequired);
}

ModelFramework& requireModelFrameworkReference(const char16_t* function, int line) {
    return requireServiceReference(s_modelFramework, function, line, kModelFrameworkRequired, u"ModelFramework");
}

}  // namespace

void AppModelServices::setModelFramework(ModelFramework& framework) { s_modelFramework = &framework; }
void AppModelServices::clearModelFramework() { s_modelFramework = nullptr; }
bool AppModelServices::isModelFrameworkPresent() { return s_modelFramework.load() != nullptr; }
ModelFramework* AppModelServices::getModelFrameworkPtr() { return s_modelFramework.load(); }

Win32Registry& AppModelServices::getRegistry() {
    return requireModelFrameworkReference(u"AppModelServices::getRegistry", __LINE__).getRegistry();
}

const ProductInformation& AppModelServices::getProductInformation() {
    return requireModelFrameworkReference(u"AppModelServices::getProductInformation", __LINE__).getProductInformation();
}

bool AppModelServices::isMonitoringProduct() {
    ModelFramework* framework = requireModelFramework(u"AppModelServices::isMonitoringProduct", __LINE__);
    return framework != nullptr && framework->isMonitoringProduct();
}

bool AppModelServices::isServer() {
    ModelFramework* framework = requireModelFramework(u"AppModelServices::isServer", __LINE__);
    return framework != nullptr && framework->isServer();
}

std::vector<NotificationPublisher*> AppModelServices::getAllNotificationPublishers() {
    ModelFramework* framework = requireModelFramework(u"AppModelServices::getAllNotificationPublishers", __LINE__);
    return framework != nullptr ? framework->getAllNotificationPublishers() : std::vector<NotificationPublisher*>();
}

const AppCommandLineInfo& AppModelServices::getCommandLineInfo() {
    return requireModelFrameworkReference(u"AppModelServices::getCommandLineInfo", __LINE__).getCommandLineInfo();
}

void AppModelServices::setAppEventLogger(AppEventLogger& logger) { s_appEventLogger = &logger; }
void AppModelServices::clearAppEventLogger() { s_appEventLogger = nullptr; }

AppEventLogger& AppModelServices::getAppEventLogger() {
    return requireServiceReference(s_appEventLogger, u"AppModelServices::getAppEventLogger", __LINE__,
                                   "m_pAppEventLogger != NULL", u"AppEventLogger");
}

AppEventLogger* AppModelServices::getAppEventLoggerPtr() { return s_appEventLogger.load(); }

InternationalString AppModelServices::getProductName() { return loadStringFromResourceId(kProductNameText); }
