#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/AppServices.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/Services/ServiceUnavailableException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Return;

// Stand-ins for objects of the UI layers: the facades only pass their addresses on.
CFrameWnd* fakeFrame(std::uintptr_t n) { return reinterpret_cast<CFrameWnd*>(n); }
CToolBar* fakeToolBar() { return reinterpret_cast<CToolBar*>(std::uintptr_t{0x40}); }

class FakeFramework : public Framework {
public:
    MenuManager& getMenuManager() override { return *reinterpret_cast<MenuManager*>(this); }
    TQKRStatusBar& getStatusBar() override { return *reinterpret_cast<TQKRStatusBar*>(this); }
    void setCaption(const char16_t* caption) override { m_caption = caption; }
    CToolBar* getToolBar() override { return fakeToolBar(); }
    CFrameWnd* getFrameWnd() override { return fakeFrame(0x10); }
    CFrameWnd* getActiveFrameWnd() override { return fakeFrame(0x20); }
    CFrameWnd* getTargetFrameWnd() override { return fakeFrame(0x30); }
    MainViewManager& getViewManager() override { return *reinterpret_cast<MainViewManager*>(this); }
    SelectionModel& getViewSelection() override { return *reinterpret_cast<SelectionModel*>(this); }
    bool showHelp(std::uint32_t helpId, bool* helpFileFound) override {
        if (helpFileFound != nullptr) {
            *helpFileFound = true;
        }
        return helpId == 7;
    }
    OptionsRegistry& getOptions() override { return *reinterpret_cast<OptionsRegistry*>(this); }
    std::shared_ptr<Task> createOpenConnectionInDeviceViewTask(const char16_t*, ConnectionInfo*) override { return nullptr; }
    void setupPrinterLandscape() override { ++m_landscape; }
    void setupPrinterPortrait() override {}

    InternationalString m_caption;
    int m_landscape = 0;
};

class ServicesTest : public ::testing::Test {
protected:
    void TearDown() override {
        AppServices::clearFramework();
        AppModelServices::clearModelFramework();
        AppModelServices::clearAppEventLogger();
        DefaultClientServices::clearSessions();
    }
    ScopedLogCapture m_asserts{getAssertionLogger()};
};

TEST_F(ServicesTest, FrameworkQueriesWithoutAFrameworkAreHarmless) {
    EXPECT_FALSE(AppServices::isFrameworkPresent());
    EXPECT_EQ(nullptr, AppServices::getFrameWnd());
    EXPECT_EQ(nullptr, AppServices::getActiveFrameWnd());
    EXPECT_EQ(nullptr, AppServices::getTargetFrameWnd());
    AppServices::setCaption(u"ORV");
    bool found = true;
    EXPECT_FALSE(AppServices::showHelp(7, &found));
    EXPECT_TRUE(found);
    EXPECT_TRUE(m_asserts.getMessages().empty());

    EXPECT_EQ(nullptr, AppServices::getToolBar());
    EXPECT_THROW(AppServices::getMenuManager(), ServiceUnavailableException);
    AppServices::setupPrinterLandscape();
    EXPECT_EQ(3u, m_asserts.getMessages().size());
    for (const auto& message : m_asserts.getMessages()) {
        EXPECT_EQ(u"Assertion Failed [m_pFramework != NULL]", message);
    }
}

TEST_F(ServicesTest, InstalledFrameworkAnswers) {
    FakeFramework framework;
    AppServices::setFramework(framework);
    EXPECT_TRUE(AppServices::isFrameworkPresent());
    EXPECT_EQ(fakeFrame(0x10), AppServices::getFrameWnd());
    EXPECT_EQ(fakeFrame(0x20), AppServices::getActiveFrameWnd());
    EXPECT_EQ(fakeFrame(0x30), AppServices::getTargetFrameWnd());
    EXPECT_EQ(fakeToolBar(), AppServices::getToolBar());
    AppServices::setCaption(u"Site North");
    EXPECT_EQ(u"Site North", framework.m_caption);
    bool found = false;
    EXPECT_TRUE(AppServices::showHelp(7, &found));
    EXPECT_TRUE(found);
    AppServices::setupPrinterLandscape();
    EXPECT_EQ(1, framework.m_landscape);
    EXPECT_EQ(static_cast<void*>(&framework), static_cast<void*>(&AppServices::getOptions()));
    AppServices::clearFramework();
    EXPECT_EQ(nullptr, AppServices::getFrameWnd());
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

class FakeModelFramework : public ModelFramework {
public:
    Win32Registry& getRegistry() override { return *reinterpret_cast<Win32Registry*>(this); }
    const ProductInformation& getProductInformation() override {
        return *reinterpret_cast<const ProductInformation*>(this);
    }
    AppSettingsManager& getAppSettingsManager() override { return *reinterpret_cast<AppSettingsManager*>(this); }
    bool isMonitoringProduct() override { return true; }
    std::vector<NotificationPublisher*> getAllNotificationPublishers() override {
        return {reinterpret_cast<NotificationPublisher*>(this)};
    }
    const AppCommandLineInfo& getCommandLineInfo() override { return *reinterpret_cast<const AppCommandLineInfo*>(this); }
};

TEST_F(ServicesTest, ModelServicesForwardToTheInstalledModelFramework) {
    EXPECT_FALSE(AppModelServices::isMonitoringProduct());
    EXPECT_FALSE(AppModelServices::isServer());
    EXPECT_TRUE(AppModelServices::getAllNotificationPublishers().empty());
    EXPECT_THROW(AppModelServices::getRegistry(), ServiceUnavailableException);
    EXPECT_THROW(AppModelServices::getCommandLineInfo(), ServiceUnavailableException);
    EXPECT_EQ(5u, m_asserts.getMessages().size());
    EXPECT_EQ(u"Assertion Failed [m_pModelFramework != NULL]", m_asserts.getMessages().front());

    FakeModelFramework model;
    AppModelServices::setModelFramework(model);
    EXPECT_TRUE(AppModelServices::isModelFrameworkPresent());
    EXPECT_TRUE(AppModelServices::isMonitoringProduct());
    EXPECT_FALSE(AppModelServices::isServer());  // the interface's default
    EXPECT_EQ(static_cast<void*>(&model), static_cast<void*>(&AppModelServices::getRegistry()));
    EXPECT_EQ(1u, AppModelServices::getAllNotificationPublishers().size());
}

TEST_F(ServicesTest, EventLoggerIsOptionalThroughThePointer) {
    EXPECT_EQ(nullptr, AppModelServices::getAppEventLoggerPtr());
    EXPECT_THROW(AppModelServices::getAppEventLogger(), ServiceUnavailableException);
    ASSERT_EQ(1u, m_asserts.getMessages().size());
    EXPECT_EQ(u"Assertion Failed [m_pAppEventLogger != NULL]", m_asserts.getMessages()[0]);
    AppEventLogger* logger = reinterpret_cast<AppEventLogger*>(std::uintptr_t{0x80});
    AppModelServices::setAppEventLogger(*logger);
    EXPECT_EQ(logger, AppModelServices::getAppEventLoggerPtr());
    EXPECT_EQ(logger, &AppModelServices::getAppEventLogger());
}

TEST_F(ServicesTest, ProductNameIsText1900) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(1900, u"ORV Designer");
    ScopedStringTable strings(table);
    EXPECT_EQ(u"ORV Designer", AppModelServices::getProductName());
}

class MockClientServices : public NullClientServices {
public:
    MOCK_METHOD(void, reportIssue, (const char16_t*, int, bool), (override));
    MOCK_METHOD(int, askQuestion, (const char16_t*, int, int), (override));
    MOCK_METHOD(void, removeNotificationEvent, (std::uint32_t), (override));
    MOCK_METHOD(void, reportNotificationEvent, (std::uint32_t, std::uint32_t, const char16_t*), (override));
    using NullClientServices::askQuestion;
    using NullClientServices::reportIssue;
};

MATCHER_P(TextIs, expected, "") { return arg != nullptr && InternationalString(arg) == expected; }

TEST_F(ServicesTest, NullClientServicesAnswerWithoutAUser) {
    NullClientServices services;
    for (int type : {ClientServices::OkCancel, ClientServices::YesNo, ClientServices::YesNoCancel,
                     ClientServices::RetryCancel}) {
        SCOPED_TRACE(testing::Message() << "question type " << type);
        EXPECT_EQ(ClientServices::Cancel, services.askQuestion(u"Continue?", type, ClientServices::Yes));
    }
    InternationalString user(u"admin"), password(u"secret");
    EXPECT_FALSE(services.logon(user, password));
    EXPECT_EQ(u"", services.getConnectionNameFromUser(nullptr));
    // The defaults of the password-change and recovery questions give nothing back.
    InternationalString newPassword(u"unchanged"), code(u"000000");
    EXPECT_FALSE(services.forcedPasswordChange(u"admin", newPassword));
    EXPECT_FALSE(services.retrieveRecoveryCode(u"12345678", code));
    EXPECT_EQ(u"unchanged", newPassword);
    EXPECT_EQ(u"000000", code);
}

TEST_F(ServicesTest, NumberedTextsAreLoadedBeforeAsking) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(4711, u"Save the changes?");
    ScopedStringTable strings(table);
    MockClientServices services;
    EXPECT_CALL(services, askQuestion(TextIs(u"Save the changes?"), ClientServices::YesNoCancel, ClientServices::Yes))
        .WillOnce(Return(ClientServices::No));
    EXPECT_EQ(ClientServices::No, services.askQuestion(4711u, ClientServices::YesNoCancel, ClientServices::Yes));
}

class FakeSessions : public SessionClientServicesSource {
public:
    ClientServices* getDefaultSessionClientServices() override { return m_default; }
    std::vector<ClientServices*> getAllSessionClientServices() override { return m_all; }
    ClientServices* m_default = nullptr;
    std::vector<ClientServices*> m_all;
};

TEST_F(ServicesTest, BeforeTheProgramsSessionReportsAreDroppedAndQuestionsCancelled) {
    DefaultClientServices::reportIssue(u"Disk almost full", ClientServices::Warning, false);
    EXPECT_EQ(ClientServices::Cancel, DefaultClientServices::askQuestion(u"Retry?", ClientServices::RetryCancel,
                                                                         ClientServices::Retry));
    DefaultClientServices::broadcastRemoveNotificationEvent(3);
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

TEST_F(ServicesTest, DefaultSessionGetsReportsAndEverySessionGetsBroadcasts) {
    MockClientServices first, second;
    FakeSessions sessions;
    sessions.m_default = &first;
    sessions.m_all = {&first, &second};
    DefaultClientServices::setSessions(sessions);

    EXPECT_CALL(first, reportIssue(TextIs(u"Link lost"), ClientServices::Error, true));
    EXPECT_CALL(second, reportIssue).Times(0);
    DefaultClientServices::reportIssue(u"Link lost", ClientServices::Error, true);

    EXPECT_CALL(first, removeNotificationEvent(9));
    EXPECT_CALL(second, removeNotificationEvent(9));
    DefaultClientServices::broadcastRemoveNotificationEvent(9);
    EXPECT_CALL(first, reportNotificationEvent(4, 1, TextIs(u"Fire")));
    EXPECT_CALL(second, reportNotificationEvent(4, 1, TextIs(u"Fire")));
    DefaultClientServices::broadcastNotificationEvent(4, 1, u"Fire");
}

TEST_F(ServicesTest, WithoutADefaultSessionQuestionsAreReported) {
    FakeSessions sessions;  // sessions exist, none is the default
    DefaultClientServices::setSessions(sessions);
    DefaultClientServices::reportIssue(u"dropped", ClientServices::Information, false);
    EXPECT_TRUE(m_asserts.getMessages().empty());
    EXPECT_EQ(ClientServices::Cancel, DefaultClientServices::askQuestion(u"?", ClientServices::YesNo, ClientServices::No));
    ASSERT_EQ(1u, m_asserts.getMessages().size());
    EXPECT_EQ(u"Assertion Failed [pDefaultSession != NULL]", m_asserts.getMessages()[0]);
}

}  // namespace
