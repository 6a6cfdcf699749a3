#include "Core/Model/Devices/DeviceCmds/BaseTaskInfo.h"
#include "Core/Model/Devices/DeviceCmds/EnableTaskInfo.h"
#include "Core/Model/Devices/DeviceCmds/NoArgTaskInfo.h"
#include "Core/Model/Devices/DeviceCmds/NullTaskInfo.h"
#include "Core/Model/Devices/DeviceCmds/TableViewTaskInfo.h"
#include "Core/Model/Devices/DeviceCmds/tests/CommandTestSupport.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A state whose enable state a test sets.
class EnableScriptedState : public ScriptedState {
public:
    explicit EnableScriptedState(std::uint8_t enableState) : ScriptedState(true, false), m_enableState(enableState) {}
    std::uint8_t getEnableState() const override { return m_enableState; }

private:
    std::uint8_t m_enableState;
};

// A descriptor whose sub-task a test chooses, with a runner that records what it wraps.
class ScriptedBaseCommand : public BaseTaskInfo {
public:
    explicit ScriptedBaseCommand(bool hasSubTask) : BaseTaskInfo(50, 0, AccessLevels::User, 1), m_hasSubTask(hasSubTask) {}

    mutable std::shared_ptr<Task> wrapped;

protected:
    std::shared_ptr<Task> createSubTask(FireSystemElement&, std::shared_ptr<VConnection>) const override {
        return m_hasSubTask ? std::make_shared<Task>() : nullptr;
    }
    std::shared_ptr<Task> createElementCmd(FireSystemElement&, std::shared_ptr<Task> subTask) const override {
        wrapped = subTask;
        auto runner = std::make_shared<Task>();
        runner->addTask(subTask);
        return runner;
    }

private:
    bool m_hasSubTask;
};

TEST(BaseTaskInfoTest, TheSubTaskRunsInsideTheElementRunnerAndWithoutOneNothingRuns) {
    const TestElementClassInfo info(4000);
    const auto element = elementWithState(info, std::make_unique<ScriptedState>(true, false));

    const ScriptedBaseCommand noSubTask(false);
    EXPECT_EQ(noSubTask.createTask(*element, nullptr), nullptr);
    EXPECT_EQ(noSubTask.wrapped, nullptr);  // no runner was asked for

    const ScriptedBaseCommand withRunner(true);
    const std::shared_ptr<Task> runner = withRunner.createTask(*element, nullptr);
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(withRunner.wrapped, nullptr);
    ASSERT_EQ(runner->getChildTaskCount(), 1);
    EXPECT_EQ(runner->getTaskPtrAt(0), withRunner.wrapped);
}

TEST(BaseTaskInfoTest, WithoutTheRunnerLayerThereIsNoElementOrGroupCommand) {
    const TestElementClassInfo info(4000);
    const auto element = elementWithState(info, std::make_unique<ScriptedState>(true, false));
    const NoArgTaskInfo command(43100, 0, AccessLevels::Administrator, 0x2A, 5);
    AssertionCapture assertions;
    EXPECT_EQ(command.createTask(*element, nullptr), nullptr);
    std::vector<FireSystemElement*> elements{element.get()};
    // A descriptor of this kind offers group commands, so nothing is reported.
    EXPECT_EQ(command.createGroupTask(elements, nullptr), nullptr);
    EXPECT_EQ(assertions.count(), 0u);

    EXPECT_EQ(command.getMsgTag(), 0x2Au);
    EXPECT_TRUE(command.expectsReply());
    EXPECT_TRUE(command.mayBeAppliedToGroup());
    EXPECT_EQ(command.getRequiredAccessLevel(), AccessLevels::Administrator);
    EXPECT_EQ(command.getCommandGroup(), 5);
    const NoArgTaskInfo copy(command);
    EXPECT_EQ(copy.getMsgTag(), 0x2Au);
    EXPECT_TRUE(copy.expectsReply());
}

TEST(NullTaskInfoTest, TheSharedEmptyDescriptorMakesNoTask) {
    const NullTaskInfo& empty = NullTaskInfo::getReference();
    EXPECT_EQ(&empty, &NullTaskInfo::getReference());
    EXPECT_EQ(empty.getId(), 0u);
    EXPECT_EQ(empty.getNameId(nullptr), 0u);
    EXPECT_EQ(empty.getRequiredAccessLevel(), AccessLevels::NoAccess);
    EXPECT_EQ(empty.getCommandGroup(), TaskInfo::NoCommandGroup);
    const TestElementClassInfo info(4000);
    for (bool connected : {false, true}) {
        const auto element = elementWithState(info, std::make_unique<ScriptedState>(connected, false));
        EXPECT_EQ(empty.createTask(*element, nullptr), nullptr);
    }
}

class WiringOrderCommand : public TableViewTaskInfo {
public:
    WiringOrderCommand() : TableViewTaskInfo(43300, 2060, 2061, AccessLevels::Basic, 7) {}
};

TEST(TableViewTaskInfoTest, TheViewTitleStringIsKeptBesideTheName) {
    const WiringOrderCommand command;
    EXPECT_EQ(command.getNameId(nullptr), 2060u);
    EXPECT_EQ(command.getStyleStringId(), 2061u);
    EXPECT_EQ(command.getRequiredAccessLevel(), AccessLevels::Basic);
    EXPECT_EQ(command.getCommandGroup(), 7);
}

// An enable command whose task records the direction it was given.
class RecordingEnableCommand : public EnableTaskInfo {
public:
    mutable std::vector<bool> directions;

protected:
    std::shared_ptr<Task> createEnableTask(FireSystemElement&, std::shared_ptr<VConnection>,
                                           bool enable) const override {
        directions.push_back(enable);
        return std::make_shared<Task>();
    }
    std::shared_ptr<Task> createElementCmd(FireSystemElement&, std::shared_ptr<Task> subTask) const override {
        return subTask;
    }
};

TEST(EnableTaskInfoTest, EachEnableStateGivesItsNameDirectionAndAvailability) {
    const TestElementClassInfo info(4000);
    struct Case {
        std::uint8_t enableState;
        unsigned nameId;
        bool enables;
        bool enabled;
    };
    // Enabled and disabling count as enabled: they offer "Disable". A change not yet
    // confirmed is not offered again.
    const Case cases[] = {
        {0, EnableTaskInfo::DisableNameStringId, false, true},
        {1, EnableTaskInfo::EnableNameStringId, true, false},
        {2, EnableTaskInfo::EnableNameStringId, true, true},
        {3, EnableTaskInfo::DisableNameStringId, false, false},
    };
    const RecordingEnableCommand command;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enable state " << int(c.enableState));
        const auto element = elementWithState(info, std::make_unique<EnableScriptedState>(c.enableState));
        EXPECT_EQ(command.getNameId(element.get()), c.nameId);
        EXPECT_EQ(EnableTaskInfo::shallEnable(*element), c.enables);
        EXPECT_EQ(command.isEnabled(element.get()), c.enabled);
        command.directions.clear();
        EXPECT_NE(command.createTask(*element, nullptr), nullptr);
        EXPECT_EQ(command.directions, std::vector<bool>{c.enables});
    }
}

TEST(EnableTaskInfoTest, TheDefaultCommandAndItsRulesAtTheEdges) {
    const EnableTaskInfo command;
    EXPECT_EQ(command.getId(), EnableTaskInfo::CommandId);
    EXPECT_EQ(command.getNameId(nullptr), EnableTaskInfo::EnableNameStringId);
    EXPECT_EQ(command.getActiveNameId(), EnableTaskInfo::DisableNameStringId);
    EXPECT_EQ(command.getRequiredAccessLevel(), AccessLevels::User);
    EXPECT_EQ(command.getCommandGroup(), 2);
    EXPECT_TRUE(command.mayBeAppliedToGroup());
    EXPECT_TRUE(command.mayBeAppliedToGroupOfMultipleTypes());

    AssertionCapture assertions;
    EXPECT_FALSE(command.isEnabled(nullptr));
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_NE(assertions.reports()[0].find("EnableTaskInfo::isEnabled"), std::string::npos);

    // Relevance is not asked: an offline element may be switched (the command then opens
    // the connection first), and one of no model counts as enabled.
    const TestElementClassInfo info(4000);
    const auto offline = elementWithState(info, std::make_unique<ScriptedState>(false, false));
    EXPECT_FALSE(command.isTaskRelevant(*offline));
    EXPECT_TRUE(command.isEnabled(offline.get()));
    const auto stateless = elementWithState(info, nullptr);
    EXPECT_TRUE(command.isActive(stateless.get()));
    EXPECT_FALSE(EnableTaskInfo::shallEnable(*stateless));
    // Without the remote enable task there is no command to run.
    EXPECT_EQ(command.createTask(*offline, nullptr), nullptr);
}

}  // namespace
