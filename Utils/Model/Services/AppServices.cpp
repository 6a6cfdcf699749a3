#include "Utils/Model/Services/AppServices.h"

#include "Utils/Model/Services/RequiredService.h"

namespace {

// Set once at start-up and cleared at shut-down on the UI thread; atomic so that a worker
// that only asks whether a frame exists never reads a torn pointer.
std::atomic<Framework*> s_framework{nullptr};

constexpr const char* kFrameworkRequired = "m_pFramework != NULL";

// The installed framework, or a report of its absence.
Framework* requireFramework(const char16_t* function, int line) {
    return requireService(s_framework, function, line, kFrameworkRequired);
}

Framework& requireFrameworkReference(const char16_t* function, int line) {
    return requireServiceReference(s_framework, function, line, kFrameworkRequired, u"Framework");
}

}  // namespace

void AppServices::setFramework(Framework& framework) { s_framework = &framework; }
void AppServices::clearFramework() { s_framework = nullptr; }
bool AppServices::isFrameworkPresent() { return s_framework.load() != nullptr; }

MenuManager& AppServices::getMenuManager() {
    return requireFrameworkReference(u"AppServices::getMenuManager", __LINE__).getMenuManager();
}

TQKRStatusBar& AppServices::getStatusBar() {
    return requireFrameworkReference(u"AppServices::getStatusBar", __LINE__).getStatusBar();
}

CToolBar* AppServices::getToolBar() {
    Framework* framework = requireFramework(u"AppServices::getToolBar", __LINE__);
    return framework != nullptr ? framework->getToolBar() : nullptr;
}

MainViewManager& AppServices::getViewManager() {
    return requireFrameworkReference(u"AppServices::getViewManager", __LINE__).getViewManager();
}

SelectionModel& AppServices::getViewSelection() {
    return requireFrameworkReference(u"AppServices::getViewSelection", __LINE__).getViewSelection();
}

OptionsRegistry& AppServices::getOptions() {
    return requireFrameworkReference(u"AppServices::getOptions", __LINE__).getOptions();
}

std::shared_ptr<Task> AppServices::createOpenConnectionInDeviceViewTask(const char16_t* name,
                                                                        ConnectionInfo* connectionInfo) {
    Framework* framework = requireFramework(u"AppServices::createOpenConnectionInDeviceViewTask", __LINE__);
    return framework != nullptr ? framework->createOpenConnectionInDeviceViewTask(name, connectionInfo) : nullptr;
}

void AppServices::setupPrinterLandscape() {
    if (Framework* framework = requireFramework(u"AppServices::setupPrinterLandscape", __LINE__)) {
        framework->setupPrinterLandscape();
    }
}

void AppServices::setupPrinterPortrait() {
    if (Framework* framework = requireFramework(u"AppServices::setupPrinterPortrait", __LINE__)) {
        framework->setupPrinterPortrait();
    }
}

CFrameWnd* AppServices::getFrameWnd() {
    Framework* framework = s_framework.load();
    return framework != nullptr ? framework->getFrameWnd() : nullptr;
}

CFrameWnd* AppServices::getActiveFrameWnd() {
    Framework* framework = s_framework.load();
    return framework != nullptr ? framework->getActiveFrameWnd() : nullptr;
}

CFrameWnd* AppServices::getTargetFrameWnd() {
    Framework* framework = s_framework.load();
    return framework != nullptr ? framework->getTargetFrameWnd() : nullptr;
}

void AppServices::setCaption(const char16_t* caption) {
    if (Framework* framework = s_framework.load()) {
        framework->setCaption(caption);
    }
}

bool AppServices::showHelp(std::uint32_t helpId, bool* helpFileFound) {
    Framework* framework = s_framework.load();
    return framework != nullptr && framework->showHelp(helpId, helpFileFound);
}
