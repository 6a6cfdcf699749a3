// Settings files ("settings.config", "pcSpecificSettings.config"): the first byte of the
// input says which of the four files of the settings folders the rest is (the others are
// missing), and the settings tree reads it as the program does at start. Besides the
// sanitizers it checks that every setting read lies within its declared range: a file
// cannot give the program a value its settings do not allow.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/SettingsSample.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace orv::fuzz::settings;

void writeSettingsFile(const fs::path& root, const FilePlace& place, std::span<const std::uint8_t> bytes) {
    const fs::path folder = root / place.folder;
    fs::create_directories(folder);
    std::ofstream out(folder / place.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    orv::fuzz::require(out.good(), "cannot write the settings file");
}

void checkSettings(AppSettingsTree& tree) {
    const std::int32_t volume = tree.getIntegerSetting(VParamKey{kMainOptions, kVolumeId});
    orv::fuzz::require(volume >= kVolumeMin && volume <= kVolumeMax, "a setting read outside its range");
    orv::fuzz::require(tree.getStringSetting(VParamKey{kMainOptions, kNameId}).length() <=
                           static_cast<std::size_t>(kNameMaxLength),
                       "a text setting read longer than allowed");
    tree.getBoolSetting(VParamKey{kPcSpecific, kStartupId});
    const auto* channels = dynamic_cast<const ArrayParam*>(tree.getParam(VParamKey{kMiscOptions, kChannelsId}));
    orv::fuzz::require(channels != nullptr, "an array setting is missing");
    orv::fuzz::require(channels->getSize() <= kMaxChannels, "an array setting read longer than allowed");
    for (std::int32_t i = 0; i < channels->getSize(); ++i) {
        const auto& channel = dynamic_cast<const IntegerParam&>(channels->at(i));
        orv::fuzz::require(channel.getValue() >= 0 && channel.getValue() <= kChannelMax,
                           "an array element read outside its range");
    }
    orv::fuzz::require(tree.getRecentFiles().size() <= static_cast<std::size_t>(AppSettingsTree::MAX_RECENT_FILE_COUNT),
                       "more recent files read than kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::fuzz::InputReader input(data, size);
    const FilePlace& place = kFilePlaces[input.byte() % kFilePlaces.size()];
    const fs::path& root = orv::fuzz::ScratchFile::emptyFolder();
    writeSettingsFile(root, place, input.rest());
    const std::shared_ptr<AppSettingsTree> tree = makeSettingsTree(root);
    try {
        checkSettings(*tree);
    } catch (const BaseException&) {
        // A settings file the program cannot use is reported, as the program reports it.
    }
    return 0;
}
