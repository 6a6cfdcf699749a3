#include "Core/Model/Devices/DeviceCmds/SetSystemDateAndTimeInfo.h"
#include "Core/Model/Devices/DeviceCmds/tests/CommandTestSupport.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A device that holds its own connection (a panel), and the elements below it.
class ConnectableElement : public TestElement {
public:
    ConnectableElement(const ElementClassInfo& info, bool connectable) : TestElement(info), m_connectable(connectable) {}
    std::unique_ptr<FireSystemElement> clone() const override { return std::make_unique<ConnectableElement>(*this); }
    bool doesSupportConnection() const override { return m_connectable; }

private:
    bool m_connectable;
};

class AnyChildClassInfo : public TestElementClassInfo {
public:
    using TestElementClassInfo::TestElementClassInfo;
    bool isLegalChildType(const ElementClassInfo&) const override { return true; }
};

AddressType groupAddress(std::uint16_t group, std::uint16_t node = 0) {
    AddressType address;
    address.setNetworkAddress(1);
    address.setGroupAddress(group);
    if (node != 0) {
        address.setNodeAddress(node);
    }
    return address;
}

// Which devices the command was made for, and which devices count as reachable.
class ScriptedDateAndTime : public SetSystemDateAndTimeInfo {
public:
    mutable std::vector<FireSystemElement*> commandDevices;
    std::set<const FireSystemElement*> reachable;

protected:
    std::shared_ptr<Task> createSetDateAndTimeCmd(const std::vector<FireSystemElement*>& devices) const override {
        commandDevices = devices;
        return std::make_shared<Task>();
    }
    bool hasValidConnection(const FireSystemElement& device) const override { return reachable.count(&device) != 0; }
};

// A site with group 1 (a connectable panel holding a connectable sub-panel and a plain
// device) and group 2 (a plain device).
struct Site {
    explicit Site(const ElementClassInfo& info) : root(std::make_unique<ConnectableElement>(info, false)) {
        root->setAddress(groupAddress(0).getAddressToLevel(AddressType::NetworkAddressField));
        auto panel = std::make_unique<ConnectableElement>(info, true);
        panel->addChild(groupAddress(1, 2), std::make_unique<ConnectableElement>(info, false));
        panel->addChild(groupAddress(1, 1), std::make_unique<ConnectableElement>(info, true));
        root->addChild(groupAddress(2), std::make_unique<ConnectableElement>(info, false));
        root->addChild(groupAddress(1), std::move(panel));
    }
    FireSystemElement& panel() const { return dynamic_cast<FireSystemElement&>(*root->getChildAt(0)); }
    FireSystemElement& subPanel() const { return dynamic_cast<FireSystemElement&>(*panel().getChildAt(0)); }

    std::unique_ptr<FireSystemElement> root;
};

TEST(SetSystemDateAndTimeInfoTest, TheCommandIsMadeDirectlyForTheConnectableDevicesInTreeOrder) {
    const AnyChildClassInfo info(4300);
    const Site site(info);
    const ScriptedDateAndTime command;
    ASSERT_NE(command.createTask(*site.root, nullptr), nullptr);
    EXPECT_EQ(command.commandDevices, (std::vector<FireSystemElement*>{&site.panel(), &site.subPanel()}));

    // Nothing connectable below a plain device: no command at all.
    command.commandDevices.clear();
    EXPECT_EQ(command.createTask(dynamic_cast<FireSystemElement&>(*site.root->getChildAt(1)), nullptr), nullptr);
    EXPECT_TRUE(command.commandDevices.empty());

    // Until the comms layer makes the command, the descriptor itself offers none.
    const SetSystemDateAndTimeInfo plain;
    EXPECT_EQ(plain.createTask(*site.root, nullptr), nullptr);
}

TEST(SetSystemDateAndTimeInfoTest, EnabledWhileAnyDeviceBelowIsReachable) {
    const AnyChildClassInfo info(4300);
    const Site site(info);
    ScriptedDateAndTime command;
    EXPECT_FALSE(command.isEnabled(nullptr));
    EXPECT_FALSE(command.isEnabled(site.root.get()));  // every connection inactive
    command.reachable.insert(&site.subPanel());
    EXPECT_TRUE(command.isEnabled(site.root.get()));
    EXPECT_TRUE(command.isEnabled(&site.panel()));
    EXPECT_FALSE(command.isEnabled(&site.subPanel()));  // nothing below it

    EXPECT_EQ(command.getId(), 43239u);
    EXPECT_EQ(command.getNameId(nullptr), 584u);
    EXPECT_EQ(command.getRequiredAccessLevel(), AccessLevels::Administrator);
    EXPECT_EQ(command.getCommandGroup(), TaskInfo::NoCommandGroup);
    EXPECT_FALSE(command.requiresLiveElement());
    // Offered for an offline site: no live element is needed.
    EXPECT_TRUE(command.isTaskRelevant(*site.root));
}

}  // namespace
