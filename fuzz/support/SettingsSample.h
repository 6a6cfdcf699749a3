#pragma once

#include "Utils/Model/AppSettings/AppSettingsTree.h"

#include <array>
#include <filesystem>
#include <memory>

// The program's settings set-up as the settings-file fuzz target and its seed writer use
// it: the XML provider over a common and a program folder below one root, the files
// "settings.config" and, for the PC-specific group, "pcSpecificSettings.config", and a few
// settings of each kind with documented ranges, so that values the files hold are read.
namespace orv::fuzz::settings {

constexpr std::uint16_t kMainOptions = 42011;
constexpr std::uint16_t kPcSpecific = 42015;
constexpr std::uint16_t kMiscOptions = 42351;

constexpr std::uint16_t kVolumeId = 1;  // MainOptions, an integer in [kVolumeMin, kVolumeMax]
constexpr std::int32_t kVolumeMin = -100;
constexpr std::int32_t kVolumeMax = 100;
constexpr std::uint16_t kNameId = 2;  // MainOptions, a text of at most kNameMaxLength characters
constexpr std::int32_t kNameMaxLength = 64;
constexpr std::uint16_t kStartupId = 3;    // PCSpecificSettings, a flag
constexpr std::uint16_t kChannelsId = 60;  // MiscOptions, at most kMaxChannels integers in [0, kChannelMax]
constexpr std::int32_t kMaxChannels = 8;
constexpr std::int32_t kChannelMax = 99;

// Where one settings file lies: its folder below the root and its name.
struct FilePlace {
    const char* folder;
    const char* name;
};
// The four files the settings are read from.
inline constexpr std::array<FilePlace, 4> kFilePlaces = {{{"Common/Settings", "settings.config"},
                                                          {"ORV/Settings", "settings.config"},
                                                          {"Common/Settings", "pcSpecificSettings.config"},
                                                          {"ORV/Settings", "pcSpecificSettings.config"}}};

// The settings tree over the settings folders below root; its save timer never expires,
// so it writes only when asked to and when it goes.
std::shared_ptr<AppSettingsTree> makeSettingsTree(const std::filesystem::path& root);

}  // namespace orv::fuzz::settings
