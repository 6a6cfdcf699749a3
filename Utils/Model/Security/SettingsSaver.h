#pragma once

#include "Utils/Model/Base/VParamKey.h"

#include <functional>

// The settings-manager services the security classes need beyond the settings interface:
// writing pending setting changes now, and keeping the files that hold secret settings
// private. Without an installed function a save asks the application settings tree (when
// that is the settings manager); tests may install a recorder.
class SettingsSaver {
public:
    using SaveFunction = std::function<void()>;

    static void setSaveFunction(SaveFunction save);
    // Writes the pending changes now; false when the settings tree could not write them
    // (it tries again later by itself). True with an installed function, and with a
    // settings manager that keeps no files.
    static bool saveSettingChanges();

    // The settings file that holds the setting (key from its top-level group down) is
    // written for its owner alone (0600), in a folder others may not write to. Nothing is
    // done with a settings manager that keeps no files.
    static void keepPrivate(const VParamKey& key);

    SettingsSaver() = delete;
};
