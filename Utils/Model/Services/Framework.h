#pragma once

#include <cstdint>
#include <memory>

// The graphical side of the running program as model code sees it. The program's main
// frame implements it and installs itself in AppServices; the core library never makes one.
// The classes named here belong to the program's UI layers and are only passed on.
class MenuManager;
class TQKRStatusBar;
class CToolBar;
class CFrameWnd;
class MainViewManager;
class SelectionModel;
class OptionsRegistry;
class Task;
class ConnectionInfo;

class Framework {
public:
    virtual ~Framework() = default;

    virtual MenuManager& getMenuManager() = 0;
    virtual TQKRStatusBar& getStatusBar() = 0;
    virtual void setCaption(const char16_t* caption) = 0;
    virtual CToolBar* getToolBar() = 0;
    virtual CFrameWnd* getFrameWnd() = 0;
    // The view manager's active and target frames (the main frame when there is no view manager).
    virtual CFrameWnd* getActiveFrameWnd() = 0;
    virtual CFrameWnd* getTargetFrameWnd() = 0;
    virtual MainViewManager& getViewManager() = 0;
    virtual SelectionModel& getViewSelection() = 0;
    // Opens the help topic; tells whether it did, and, when asked, whether a help file exists.
    virtual bool showHelp(std::uint32_t helpId, bool* helpFileFound) = 0;
    virtual OptionsRegistry& getOptions() = 0;
    // A new task that opens the named connection of that kind in a device view.
    virtual std::shared_ptr<Task> createOpenConnectionInDeviceViewTask(const char16_t* name,
                                                                       ConnectionInfo* connectionInfo) = 0;
    virtual void setupPrinterLandscape() = 0;
    virtual void setupPrinterPortrait() = 0;

protected:
    Framework() = default;
    Framework(const Framework&) = default;
    Framework& operator=(const Framework&) = default;
};
