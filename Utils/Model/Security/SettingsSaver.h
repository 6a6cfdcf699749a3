#pragma once

#include <functional>

// The one settings-manager service the security classes need beyond the settings
// interface: writing pending setting changes now. The host installs the settings
// manager's save here at start-up; until then (and in tests) it does nothing unless a
// test installs a recorder.
class SettingsSaver {
public:
    using SaveFunction = std::function<void()>;

    static void setSaveFunction(SaveFunction save);
    static void saveSettingChanges();

    SettingsSaver() = delete;
};
