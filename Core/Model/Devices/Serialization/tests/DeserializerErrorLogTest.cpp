#include "Core/Model/Devices/Serialization/DeserializerErrorLog.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Services/tests/RecordingClientServices.h"

#include <gtest/gtest.h>

#include <memory>

using namespace structure_test;

namespace {

// The report's texts, with the product name in them.
class DeserializerErrorLogTest : public ::testing::Test {
protected:
    DeserializerErrorLogTest() {
        m_texts = std::make_shared<MapStringTable>(std::initializer_list<MapStringTable::Entry>{
            {622, u"Read errors:\n"},
            {629, u"Unsupported versions. Update %1!s!\n\n"},
            {673, u"%s needs an upgrade\n"},
            {1037, u"%s was upgraded\n"},
            {1900, u"ORV"},
            {5000, u"Loading failed.\n"},
        });
        registerStringTableProvider(m_texts);
    }
    ~DeserializerErrorLogTest() override { unregisterStringTableProvider(m_texts.get()); }

    TestCatalogue catalogue;
    std::shared_ptr<MapStringTable> m_texts;
};

const TypeVer kSounder3(kSounderType, VersionType(3, 0, 0));
const TypeVer kDetector(kDetectorType, VersionType(2, 19, 0));

}  // namespace

TEST_F(DeserializerErrorLogTest, EmptyLogReportsNothing) {
    const DeserializerErrorLog log;
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(log.areAllDevicesKnown());
    EXPECT_EQ(log.buildReport(5000), u"");
}

TEST_F(DeserializerErrorLogTest, DeviceListsAreSortedByTypeVersionAndAddressWithRepeatsDropped) {
    DeserializerErrorLog log;
    log.addUpgradeDevice(kSounder3, deviceAddress(1, 1, 2));
    log.addUpgradeDevice(kDetector, AddressType());
    log.addUpgradeDevice(kSounder3, deviceAddress(1, 1, 2));
    log.addUpgradeDevice(kSounder3, deviceAddress(1, 1, 1));
    const InternationalString detectorText = DeviceInfoManager::getReference().getTypeVerString(kDetector);
    const InternationalString sounderText = DeviceInfoManager::getReference().getTypeVerString(kSounder3);
    const InternationalString first = AddressParam::stringFromAddressType(deviceAddress(1, 1, 1), false);
    const InternationalString second = AddressParam::stringFromAddressType(deviceAddress(1, 1, 2), false);
    EXPECT_EQ(log.buildReport(0), u"ORV needs an upgrade\n\n"
                                  u"  \t" + detectorText + u"\n"
                                  u"  (" + first + u")\t" + sounderText + u"\n"
                                  u"  (" + second + u")\t" + sounderText + u"\n"
                                  u"\n");
    EXPECT_FALSE(log.areAllDevicesKnown());
}

TEST_F(DeserializerErrorLogTest, ReadErrorsAtOneAddressAreAllListedAfterTheDeviceParts) {
    DeserializerErrorLog log;
    log.addReadError(deviceAddress(1, 1, 2), u"first");
    log.addReadError(deviceAddress(1, 1, 2), u"second");
    log.addOldDevice(kSounder3, AddressType());
    EXPECT_TRUE(log.getUpgradeDevices().empty());
    const InternationalString address = AddressParam::stringFromAddressType(deviceAddress(1, 1, 2), false);
    const InternationalString sounderText = DeviceInfoManager::getReference().getTypeVerString(kSounder3);
    EXPECT_EQ(log.buildReport(5000), u"Loading failed.\n"
                                     u"ORV was upgraded\n\n  \t" + sounderText + u"\n\n"
                                     u"Read errors:\n\n"
                                     u"\t" + address + u"\tfirst\n"
                                     u"\t" + address + u"\tsecond\n");
    // Read errors alone leave every device known.
    DeserializerErrorLog readOnly;
    readOnly.addReadError(AddressType(), u"x");
    EXPECT_TRUE(readOnly.areAllDevicesKnown());
    EXPECT_FALSE(readOnly.isEmpty());
}

TEST_F(DeserializerErrorLogTest, UnapprovedClassesAreListedOnceWithTheirVersionRanges) {
    const ElementClassInfo& sounder = catalogue.classOf(kSounderType);
    DeserializerErrorLog log;
    log.addUnapprovedDevice(sounder);
    log.addUnapprovedDevice(sounder);
    EXPECT_EQ(log.buildReport(0), u"Unsupported versions. Update ORV\n\n"
                                  u"Sounder\t" + sounder.getVersionRangeString() + u"\n\n");
}

TEST_F(DeserializerErrorLogTest, AppendingTakesEverythingButOldDevices) {
    DeserializerErrorLog other;
    other.addReadError(AddressType(), u"x");
    other.addUpgradeDevice(kDetector, AddressType());
    other.addOldDevice(kSounder3, AddressType());
    other.addUnapprovedDevice(catalogue.classOf(kSounderType));
    DeserializerErrorLog log;
    log.append(other);
    EXPECT_EQ(log.getReadErrors().size(), 1u);
    EXPECT_EQ(log.getUpgradeDevices().size(), 1u);
    EXPECT_EQ(log.getUnapprovedDevices().size(), 1u);
    EXPECT_TRUE(log.getOldDevices().empty());
}

TEST_F(DeserializerErrorLogTest, TheReportReachesTheUserAsOneIssueAndAnEmptyLogNone) {
    services_test::RecordingClientServices user;
    DefaultClientServices::setSessions(user);
    DeserializerErrorLog log;
    log.report(5000);
    EXPECT_TRUE(user.m_reports.empty());
    log.addReadError(AddressType(), u"broken");
    log.report(5000);
    DefaultClientServices::clearSessions();
    ASSERT_EQ(user.m_reports.size(), 1u);
    EXPECT_EQ(user.m_reports[0], log.buildReport(5000));
    EXPECT_EQ(user.m_kinds[0], 1);
    EXPECT_FALSE(user.m_modal[0]);
}
