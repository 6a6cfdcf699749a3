#include "Core/Model/Devices/DeviceInfo/SerialNumberManager.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SerialNumberManager, ASerialNumberKeepsItsIdAndFreedIdsAreReusedSmallestFirst) {
    SerialNumberManager manager;
    EXPECT_EQ(manager.addSerialNumber(1000), 1);
    EXPECT_EQ(manager.addSerialNumber(2000), 2);
    EXPECT_EQ(manager.addSerialNumber(1000), 1);
    EXPECT_EQ(manager.getReferenceCount(1), 2);
    EXPECT_EQ(manager.getSerialNumber(2), 2000);

    manager.removeSerialNumber(2);
    EXPECT_EQ(manager.getSerialNumber(2), std::nullopt);
    EXPECT_EQ(manager.addSerialNumber(3000), 2);

    manager.removeSerialNumber(1);
    EXPECT_EQ(manager.getSerialNumber(1), 1000);  // one holder left
    manager.removeSerialNumber(1);
    EXPECT_EQ(manager.getReferenceCount(1), 0);
    EXPECT_EQ(manager.addSerialNumber(1000), 1);  // id 1 is free again

    // Several gaps: the smallest comes first, and the next never-used id after them.
    EXPECT_EQ(manager.addSerialNumber(4000), 3);
    EXPECT_EQ(manager.addSerialNumber(5000), 4);
    manager.removeSerialNumber(3);
    manager.removeSerialNumber(1);
    EXPECT_EQ(manager.addSerialNumber(-7), 1);
    EXPECT_EQ(manager.addSerialNumber(6000), 3);
    EXPECT_EQ(manager.addSerialNumber(7000), 5);
    EXPECT_EQ(manager.size(), 5u);
}

// Short ids come back from devices and files: one not handed out is unknown, and
// removing it is reported without touching any entry.
TEST(SerialNumberManager, AnIdNotHandedOutIsUnknownAndItsRemovalChangesNothing) {
    SerialNumberManager manager;
    manager.addSerialNumber(1000);
    AssertionCapture assertions;
    for (const std::uint16_t id : {std::uint16_t{0}, std::uint16_t{2}, std::uint16_t{0xFFFF}}) {
        EXPECT_EQ(manager.getSerialNumber(id), std::nullopt) << id;
        EXPECT_EQ(manager.getReferenceCount(id), 0) << id;
        manager.removeSerialNumber(id);
    }
    ASSERT_EQ(assertions.count(), 3u);
    EXPECT_NE(assertions.reports()[0].find("it != m_serialNumbers.end()"), std::string::npos);
    EXPECT_EQ(manager.size(), 1u);
    EXPECT_EQ(manager.getReferenceCount(1), 1);
    EXPECT_EQ(manager.addSerialNumber(2000), 2);
}

TEST(SerialNumberManager, WhenEveryIdIsTakenANewSerialNumberGetsNoId) {
    SerialNumberManager manager;
    for (std::int32_t serial = 1; serial <= 0xFFFF; ++serial) {
        ASSERT_EQ(manager.addSerialNumber(serial * 10), serial);
    }
    AssertionCapture assertions;
    EXPECT_EQ(manager.addSerialNumber(-1), SerialNumberManager::NoId);
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_NE(assertions.reports()[0].find("id != 0"), std::string::npos);
    EXPECT_EQ(manager.getSerialNumber(SerialNumberManager::NoId), std::nullopt);
    EXPECT_EQ(manager.size(), 0xFFFFu);

    // A serial number already held still gets its id, and a freed id is handed out again.
    EXPECT_EQ(manager.addSerialNumber(655350), 0xFFFF);
    manager.removeSerialNumber(300);
    EXPECT_EQ(manager.addSerialNumber(-1), 300);
    EXPECT_EQ(assertions.count(), 1u);
}

TEST(SerialNumberManager, IsTheProcessWideManagerUntilDestroyed) {
    EXPECT_EQ(SerialNumberManager::getReference().addSerialNumber(42), 1);
    EXPECT_EQ(SerialNumberManager::getReference().addSerialNumber(42), 1);
    SerialNumberManager::replace(new SerialNumberManager);
    EXPECT_EQ(SerialNumberManager::getReference().size(), 0u);
    SerialNumberManager::destroy();
    EXPECT_FALSE(SerialNumberManager::hasInstance());
}

}  // namespace
