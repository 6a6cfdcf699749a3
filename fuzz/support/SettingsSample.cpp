#include "fuzz/support/SettingsSample.h"

#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

namespace orv::fuzz::settings {

namespace {

// A timer that never expires: the fuzz target must not start the process's timer thread.
class StoppedTimerService : public RelativeTimerService {
public:
    int start(TimerListener&, std::int64_t) override { return ++m_lastId; }
    void stop(int) override {}

private:
    int m_lastId = 0;
};

InternationalString folderText(const std::filesystem::path& folder) {
    return InternationalString::fromUtf8(folder.string()) + u"/";
}

}  // namespace

std::shared_ptr<AppSettingsTree> makeSettingsTree(const std::filesystem::path& root) {
    auto provider = std::make_unique<AppSettingsXMLProvider>();
    provider->setPath(AppSettings::CommonScope, folderText(root / kFilePlaces[0].folder).c_str());
    provider->setPath(AppSettings::AppSpecificScope, folderText(root / kFilePlaces[1].folder).c_str());
    provider->setBranchSpecificPath(u"settings.config");
    provider->setBranchSpecificPath(VParamKey(kPcSpecific), u"pcSpecificSettings.config");

    auto tree = std::make_shared<AppSettingsTree>(std::make_shared<StoppedTimerService>());
    tree->addSettingsProvider(std::move(provider));
    tree->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"MainOptions", kMainOptions),
                        AppSettings::CommonScope);
    tree->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"PCSpecificSettings", kPcSpecific),
                        AppSettings::CommonScope);
    tree->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"MiscOptions", kMiscOptions),
                        AppSettings::UseParentScope);
    tree->addChildAppSetting(std::make_unique<IntegerParamInfo>(kVolumeId, 0, 0, -1, u"Volume", false, false,
                                                                kVolumeMin, kVolumeMax),
                             VParamKey(kMainOptions), 0);
    tree->addChildAppSetting(std::make_unique<StringParamInfo>(kNameId, u"Name", -1, u"Name", false, false, 0, kNameMaxLength, nullptr),
                             VParamKey(kMainOptions), 0);
    tree->addChildAppSetting(std::make_unique<BoolParamInfo>(kStartupId, false, 0, -1, u"Startup", false, false),
                             VParamKey(kPcSpecific), 0);
    auto channel = std::make_unique<IntegerParamInfo>(kChannelsId, 0, 0, -1, u"Channel", false, false, 0, kChannelMax);
    tree->addChildAppSetting(std::make_unique<ArrayParamInfo>(std::move(channel), 0, 0, kMaxChannels),
                             VParamKey(kMiscOptions), 0);
    return tree;
}

}  // namespace orv::fuzz::settings
