#pragma once

#include <functional>

// The one settings-manager service the security classes need beyond the settings
// interface: writing pending setting changes now. Without an installed function it asks
// the application settings tree (when that is the settings manager) to save; tests may
// install a recorder.
class SettingsSaver {
public:
    using SaveFunction = std::function<void()>;

    static void setSaveFunction(SaveFunction save);
    static void saveSettingChanges();

    SettingsSaver() = delete;
};
