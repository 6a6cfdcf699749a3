#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/Services/Framework.h"

// Static access to the running program's graphical framework. The program's main frame
// installs itself when it is made and clears itself when it goes; the facade owns nothing.
// Code that may run without a main window (start-up, shut-down, services, tests) tests
// isFrameworkPresent or keeps to the operations that tolerate its absence.
class AppServices {
public:
    static void setFramework(Framework& framework);
    static void clearFramework();
    static bool isFrameworkPresent();

    // These need a framework: without one the broken precondition is reported, and the
    // reference-returning ones then raise ServiceUnavailableException (there is nothing
    // to refer to); the others answer null or do nothing.
    static MenuManager& getMenuManager();
    static TQKRStatusBar& getStatusBar();
    static CToolBar* getToolBar();
    static MainViewManager& getViewManager();
    static SelectionModel& getViewSelection();
    static OptionsRegistry& getOptions();
    static std::shared_ptr<Task> createOpenConnectionInDeviceViewTask(const char16_t* name, ConnectionInfo* connectionInfo);
    static void setupPrinterLandscape();
    static void setupPrinterPortrait();

    // These answer null, do nothing or answer false while no framework is installed.
    static CFrameWnd* getFrameWnd();
    static CFrameWnd* getActiveFrameWnd();
    static CFrameWnd* getTargetFrameWnd();
    static void setCaption(const char16_t* caption);
    static bool showHelp(std::uint32_t helpId, bool* helpFileFound = nullptr);

    AppServices() = delete;
};
