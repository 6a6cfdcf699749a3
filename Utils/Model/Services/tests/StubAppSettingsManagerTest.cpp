#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/Services/StubAppSettingsManager.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/ModelFramework.h"
#include "Utils/Model/VParam/TParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class UnitsInfo : public VParamInfo {
public:
    explicit UnitsInfo(std::uint16_t id, int initialValue = 0)
        : VParamInfo("UnitsInfo", id, 0, 0, nullptr, 0), m_initialValue(initialValue) {}
    int initialValue() const { return m_initialValue; }
    std::unique_ptr<VParamInfo> clone() const override { return std::make_unique<UnitsInfo>(*this); }
    InternationalString serializeToXML(int) const override { return InternationalString(); }

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    int m_initialValue;
};

class UnitsParam : public TEParam<int>, public BaseIntegerParam {
public:
    explicit UnitsParam(const UnitsInfo& info) : TEParam<int>(info, info.initialValue()) {}
    std::int32_t getValueAsLong() const override { return getValue(); }
    std::unique_ptr<VParam> clone() const override { return std::make_unique<UnitsParam>(*this); }
    InternationalString toString() const override { return InternationalString(); }
    bool fromString(const char16_t*) override { return false; }
    int getMaxFieldLength() const override { return 1; }
    bool isValid(const int&) const override { return true; }
    void validateValue(const int&) const override {}
    bool resetToInitialValue() override { return false; }
};

// A negative initial value stands for a parameter that starts empty.
std::unique_ptr<VParam> UnitsInfo::createInitialParam() const {
    auto param = std::make_unique<UnitsParam>(*this);
    if (m_initialValue < 0) {
        param->clear();
    }
    return param;
}

struct RecordingListener : VParamListener {
    void paramChanged(VParam& param) override {
        ++calls;
        lastId = param.getVParamInfo().getId();
    }
    int calls = 0;
    int lastId = -1;
};

TEST(StubAppSettingsManagerTest, SettingsAddedBelowAClassCarryTheirValueAndListeners) {
    StubAppSettingsManager settings;
    const UnitsInfo info(42014, 1);
    settings.addSettingsClass(VParamKey(42011));
    settings.addChildAppSetting(info, VParamKey(42011), 0);
    const VParamKey key{42011, 42014};
    EXPECT_TRUE(settings.hasSetting(key));
    EXPECT_EQ(1, settings.getIntegerSetting(key));  // the parameter's initial value
    EXPECT_FALSE(settings.getRecordedScope(key).has_value());

    RecordingListener listener;
    settings.addVParamListener(key, listener);
    settings.setIntegerSetting(key, 0);
    EXPECT_EQ(0, settings.getIntegerSetting(key));
    EXPECT_EQ(1, listener.calls);
    EXPECT_EQ(42014, listener.lastId);

    settings.removeVParamListener(key, listener);
    settings.setIntegerSetting(key, 1);
    EXPECT_EQ(1, listener.calls);
    EXPECT_EQ(1, settings.getIntegerSetting(key));

    // A key without a parameter keeps a value of its own.
    settings.setIntegerSetting(VParamKey(5), 17);
    EXPECT_EQ(17, settings.getIntegerSetting(VParamKey(5)));
}

TEST(StubAppSettingsManagerTest, MisuseIsReportedWithTheSettingsManagersAssertions) {
    ScopedLogCapture asserts(getAssertionLogger());
    StubAppSettingsManager settings;
    const UnitsInfo info(7, -1);
    settings.addChildAppSetting(info, VParamKey(1), 0);  // no such class
    settings.addSettingsClass(VParamKey(1));
    settings.addChildAppSetting(info, VParamKey(1), 3);
    settings.addChildAppSetting(info, VParamKey(1), 0);  // twice
    EXPECT_EQ(0, settings.getIntegerSetting(VParamKey{1, 7}));  // empty
    EXPECT_EQ(0, settings.getIntegerSetting(VParamKey(99)));
    RecordingListener listener;
    settings.addVParamListener(VParamKey(99), listener);
    EXPECT_EQ(3, settings.getRecordedScope(VParamKey{1, 7}).value_or(0));

    std::vector<InternationalString> expected = {
        u"Assertion Failed [pParentInfo != NULL]", u"Assertion Failed [getParamInfoByKey(newSettingKey) == NULL]",
        u"Assertion Failed [!isEmpty()]", u"Assertion Failed [pIntegerParam != NULL]", u"Assertion Failed [pParam != NULL]"};
    EXPECT_EQ(expected, asserts.getMessages());
}

TEST(StubAppSettingsManagerTest, StringSettingsAndParametersByKey) {
    StubAppSettingsManager settings;
    const StringParamInfo language(3, u"Language", 0, u"Language", false, false, 0, 100, nullptr);
    const UnitsInfo units(4, 1);
    settings.addSettingsClass(VParamKey(1));
    settings.addChildAppSetting(language, VParamKey(1), 0);
    settings.addChildAppSetting(units, VParamKey(1), 0);
    const VParamKey languageKey{1, 3};

    RecordingListener listener;
    settings.addVParamListener(languageKey, listener);
    settings.setStringSetting(languageKey, u"fr");
    EXPECT_EQ(u"fr", settings.getStringSetting(languageKey));
    EXPECT_EQ(1, listener.calls);
    EXPECT_NE(nullptr, settings.getEditableParam(languageKey));
    EXPECT_EQ(settings.getEditableParam(languageKey), static_cast<const StubAppSettingsManager&>(settings).getParam(languageKey));
    EXPECT_EQ(nullptr, settings.getParam(VParamKey{1, 9}));

    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(u"", settings.getStringSetting(VParamKey{1, 4}));  // an integer setting
    settings.setStringSetting(VParamKey{1, 9}, u"x");
    std::vector<InternationalString> expected = {u"Assertion Failed [pStringParam != NULL]",
                                                 u"Assertion Failed [pParam != NULL]"};
    EXPECT_EQ(expected, asserts.getMessages());
}

// A running program's framework that only knows its settings.
class SettingsOnlyFramework : public ModelFramework {
public:
    Win32Registry& getRegistry() override { std::abort(); }
    const ProductInformation& getProductInformation() override { std::abort(); }
    AppSettingsManager& getAppSettingsManager() override { return settings; }
    bool isMonitoringProduct() override { return false; }
    std::vector<NotificationPublisher*> getAllNotificationPublishers() override { return {}; }
    const AppCommandLineInfo& getCommandLineInfo() override { std::abort(); }

    StubAppSettingsManager settings;
};

TEST(StubAppSettingsManagerTest, ServicesAnswerTheInstalledManagerThenTheProgramsThenAStandIn) {
    AppSettingsManager& standIn = AppModelServices::getAppSettingsManager();
    EXPECT_NE(nullptr, dynamic_cast<StubAppSettingsManager*>(&standIn));

    SettingsOnlyFramework framework;
    AppModelServices::setModelFramework(framework);
    EXPECT_EQ(&framework.settings, &AppModelServices::getAppSettingsManager());

    auto installed = std::make_shared<StubAppSettingsManager>();
    AppModelServices::setAppSettingsManager(installed);
    EXPECT_EQ(installed.get(), &AppModelServices::getAppSettingsManager());

    AppModelServices::setAppSettingsManager(nullptr);
    AppModelServices::clearModelFramework();
    EXPECT_EQ(&standIn, &AppModelServices::getAppSettingsManager());
}

}  // namespace
