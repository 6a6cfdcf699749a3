#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Core/Model/Devices/Serialization/DetectorImporter.h"
#include "Core/Model/Devices/Serialization/DetectorImporterInfo.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Units/UnitsConverter.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t kDetectorType = 300;
constexpr std::uint16_t kStandaloneType = 301;

// A detector with the importer's thresholds (0 to 9, fire 2 up to 8), the four pipes,
// and a name parameter limited to 6 digits.
class ImportedDetectorClass : public CatalogueTestClass {
public:
    ImportedDetectorClass(std::uint16_t id, const char16_t* name) : CatalogueTestClass(id, name) {
        root();
        for (int param : {522, 523, 524, 525, 1015, 1016}) {
            appendParameter(std::make_unique<DoubleParamInfo>(static_cast<std::uint16_t>(param), 0.0, 0, 0, nullptr,
                                                              false, false, 0.0, 9.0));
        }
        for (int param : {1017, 1018}) {
            appendParameter(std::make_unique<DoubleParamInfo>(static_cast<std::uint16_t>(param), 0.0, 0, 0, nullptr,
                                                              false, false, 0.0, 8.0));
        }
        for (int pipe = 0; pipe < 4; ++pipe) {
            appendParameter(std::make_unique<BoolParamInfo>(static_cast<std::uint16_t>(1608 + pipe), true, 0, 0,
                                                            nullptr, false, false));
        }
    }
};

// The model's importer: fills the serial number from the name and derives its thresholds
// and pipes.
class TestDetectorImporter : public DetectorImporter {
public:
    TestDetectorImporter(const XMLNode* installation, const UnitsFormatter& formatter, int standalone = 0)
        : DetectorImporter(installation, formatter), m_standalone(standalone) {}
    int getDeviceId() const override { return kDetectorType; }
    int getStandaloneDeviceId() const override { return m_standalone; }

protected:
    void setupDevice() override {
        setParameter(1001, getName());
        setupSmokeThresholds();
        setPipesInUse();
    }

private:
    int m_standalone;
};

class DetectorImporterTest : public ::testing::Test {
protected:
    DetectorImporterTest() {
        auto* catalogue = new DeviceInfoManager();  // owned by the single instance
        DeviceInfoManager::replace(catalogue);
        DeviceInfoManager::ClassInfoManagerList families;
        families.push_back(std::make_unique<CatalogueTestFamily>(
            u"Detectors", 300, 399, [](ClassInfoManager::ClassInfoList& infos) {
                infos.push_back(std::make_unique<ImportedDetectorClass>(kDetectorType, u"Detector"));
                infos.push_back(std::make_unique<ImportedDetectorClass>(kStandaloneType, u"Standalone"));
            }));
        catalogue->buildCatalogue(std::move(families));
        m_texts->setString(5500, u"Imported dectector contains %1!d! pipe(s) check pipes in use configuration.");
    }
    ~DetectorImporterTest() override { DeviceInfoManager::destroy(); }

    // <project interface=...><detectorinstallation name=... firethreshold=...> with pipes.
    XMLNode& installation(const char16_t* interface, const char16_t* name, const char16_t* fireThreshold,
                          int pipes) {
        m_project = std::make_unique<XMLNode>(u"project", XMLNode::AttributePairs{});
        if (interface != nullptr) {
            m_project->setAttribute(u"interface", interface);
        }
        XMLNode& detector =
            m_project->addChildNode(std::make_unique<XMLNode>(u"detectorinstallation", XMLNode::AttributePairs{}));
        detector.setAttribute(u"name", name);
        if (fireThreshold != nullptr) {
            detector.setAttribute(u"firethreshold", fireThreshold);
        }
        for (int pipe = 0; pipe < pipes; ++pipe) {
            detector.addChildNode(std::make_unique<XMLNode>(u"pipe", XMLNode::AttributePairs{}));
        }
        return detector;
    }

    static void addThreshold(XMLNode& below, const char16_t* type, const char16_t* display, const char16_t* setting) {
        XMLNode& threshold = below.addChildNode(std::make_unique<XMLNode>(u"threshold", XMLNode::AttributePairs{}));
        threshold.setAttribute(u"type", type);
        threshold.setAttribute(u"sensitivity.displaythreshold", display);
        threshold.setAttribute(u"sensitivity.detectorthresholdsetting", setting);
    }

    static double valueOf(const FireSystemElement& element, int id) {
        return dynamic_cast<const DoubleParam&>(*element.getParam(static_cast<std::uint16_t>(id))).getValue();
    }
    static bool pipeInUse(const FireSystemElement& element, int pipe) {
        return dynamic_cast<const BoolParam&>(*element.getParam(static_cast<std::uint16_t>(1607 + pipe))).getValue();
    }

    std::shared_ptr<MapStringTable> m_texts = std::make_shared<MapStringTable>();
    ScopedStringTable m_scopedTexts{m_texts};
    std::unique_ptr<XMLNode> m_project;
    const UnitsFormatter m_metric{2, 0, nullptr};
    const ImperialLinearObscurationConverter m_perFoot;  // project values times 3.2
    const UnitsFormatter m_imperial{2, 0, &m_perFoot};
};

TEST_F(DetectorImporterTest, ThresholdsDeriveFromTheFireThresholdAndAreClamped) {
    const XMLNode& detector = installation(nullptr, u"4711", u"2.0", 4);
    TestDetectorImporter importer(&detector, m_metric);
    std::unique_ptr<FireSystemElement> element = importer.createElement();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getClassInfo().getId(), kDetectorType);
    EXPECT_EQ(element->getIntegerParam(1001, -1), 4711);
    const struct {
        int param;
        double value;
    } expected[] = {{522, 0.8}, {523, 0.8}, {524, 1.4}, {525, 1.4}, {1015, 2.0}, {1016, 2.0},
                    {1017, 8.0}, {1018, 8.0}};  // fire 2 would be 10, its limit is 8
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(valueOf(*element, e.param), e.value) << e.param;
    }
    EXPECT_TRUE(importer.getIssues().empty());  // four pipes: nothing to check
    EXPECT_TRUE(importer.getParametersNotSet().empty());
}

TEST_F(DetectorImporterTest, FewerPipesAreFlaggedAndOnlyThoseAreInUse) {
    const XMLNode& detector = installation(nullptr, u"12", u"2.0", 2);
    TestDetectorImporter importer(&detector, m_metric);
    std::unique_ptr<FireSystemElement> element = importer.createElement();
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(importer.getIssues().size(), 1u);
    const VerifyIssue& issue = importer.getIssues()[0];
    EXPECT_EQ(issue.getId(), 5500);
    EXPECT_EQ(issue.getType(), VerifyIssue::Information);
    EXPECT_EQ(&issue.getElement(), element.get());
    EXPECT_EQ(issue.getMessage(), u"Imported dectector contains 2 pipe(s) check pipes in use configuration.");
    EXPECT_TRUE(pipeInUse(*element, 1));
    EXPECT_TRUE(pipeInUse(*element, 2));
    EXPECT_FALSE(pipeInUse(*element, 3));
    EXPECT_FALSE(pipeInUse(*element, 4));
}

TEST_F(DetectorImporterTest, ThresholdElementsCountOnlyWhenShownOrOnAnInterfaceAndWithAConverter) {
    struct Case {
        const char* what;
        const char16_t* interface;
        bool imperial;
        double alert;  // setting of type 1, or fire threshold x 0.4
        double fire2;  // setting of type 4, or fire threshold x 5 (limited to 8)
    };
    // Fire threshold 0.5 is 1.6 in standard units with the converter.
    const Case cases[] = {
        {"metric: no converter, thresholds ignored", nullptr, false, 0.2, 2.5},
        {"shown thresholds count, hidden ones do not", nullptr, true, 0.64, 3.2},
        {"on an interface hidden ones count too", u"0x10", true, 0.32, 3.2},
        {"an interface attribute not starting with 0", u"1", true, 0.64, 3.2},
    };
    for (const Case& c : cases) {
        XMLNode& detector = installation(c.interface, u"1", u"0.5", 4);
        XMLNode& settings = detector.addChildNode(std::make_unique<XMLNode>(u"settings", XMLNode::AttributePairs{}));
        addThreshold(settings, u"1", u"0", u"0.1");   // hidden
        addThreshold(settings, u"4", u"1", u"1.0");   // shown
        addThreshold(settings, u"5", u"1", u"9.9");   // no such type
        addThreshold(settings, u"x", u"1", u"9.9");   // no number
        TestDetectorImporter importer(&detector, c.imperial ? m_imperial : m_metric);
        std::unique_ptr<FireSystemElement> element = importer.createElement();
        ASSERT_NE(element, nullptr) << c.what;
        EXPECT_NEAR(valueOf(*element, 522), c.alert, 1e-9) << c.what;
        EXPECT_NEAR(valueOf(*element, 1017), c.fire2, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(importer.getThresholdSetting(5), 0.0) << c.what;
    }
}

TEST_F(DetectorImporterTest, MissingAttributesAndRefusedValuesDoNotStopTheImport) {
    ScopedLogCapture asserts(getAssertionLogger());
    XMLNode& detector = installation(nullptr, u"not a number", nullptr, 4);
    TestDetectorImporter importer(&detector, m_metric);
    EXPECT_EQ(asserts.getMessages().size(), 1u);  // the missing fire threshold
    EXPECT_DOUBLE_EQ(importer.getFireThreshold(), 0.0);
    std::unique_ptr<FireSystemElement> element = importer.createElement();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(importer.getParametersNotSet(), VParamKeyList{VParamKey(1001)});
    EXPECT_DOUBLE_EQ(valueOf(*element, 1015), 0.0);
}

TEST_F(DetectorImporterTest, AStandaloneVariantIsMadeOnlyWhenTheModelHasOne) {
    const XMLNode& detector = installation(nullptr, u"1", u"1.0", 4);
    TestDetectorImporter without(&detector, m_metric);
    const int countBefore = DeviceInfoManager::getReference().getDeviceCount();
    EXPECT_EQ(without.createStandalone(), nullptr);
    EXPECT_EQ(DeviceInfoManager::getReference().getDeviceCount(), countBefore);

    TestDetectorImporter with(&detector, m_metric, kStandaloneType);
    std::unique_ptr<FireSystemElement> standalone = with.createStandalone();
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(standalone->getClassInfo().getId(), kStandaloneType);
}

}  // namespace
