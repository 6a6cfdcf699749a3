#pragma once

#include <cstdint>

// The settings root's class id and the scopes a setting may be declared with.
struct AppSettings {
    // Class id of the settings root ("Settings"); the first id of every full key.
    static constexpr std::uint16_t MainAppSettingsInfo = 42000;

    enum AppSettingsScope : int {
        UseParentScope = 0,    // the scope of the parent
        CommonScope = 1,       // the settings folder shared by all of the maker's programs
        AppSpecificScope = 2,  // this program's settings folder; the root's scope
    };
};
