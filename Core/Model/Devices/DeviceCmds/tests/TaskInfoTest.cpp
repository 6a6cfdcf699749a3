#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"
#include "Core/Model/Devices/DeviceCmds/tests/CommandTestSupport.h"
#include "Core/Model/Devices/ParamObjs/DeviceOpMode.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::u16string nameOf(const TaskInfo& command) { return command.getName(); }

TEST(TaskInfoTest, TheNameComesFromItsStringOnFirstUseAndStaysAfterwards) {
    auto table = std::make_shared<MapStringTable>(MapStringTable{{584, InternationalString(u"Reset")}});
    std::optional<ScopedStringTable> scoped(std::in_place, table);

    const PlainCommand unnamed(1, 0);
    EXPECT_EQ(nameOf(unnamed), u"");

    const PlainCommand numbered(2, 584);
    EXPECT_EQ(nameOf(numbered), u"Reset");
    // Loaded once: a later language change does not reach a name already read.
    table->setString(584, InternationalString(u"Zurücksetzen"));
    EXPECT_EQ(nameOf(numbered), u"Reset");

    PlainCommand named(3, 584);
    named.setName(u"Own name");
    EXPECT_EQ(nameOf(named), u"Own name");
    EXPECT_EQ(std::u16string(named.getDescription()), u"Own name");

    // A string the tables lack leaves the name empty, and it is looked for again later.
    const PlainCommand missing(4, 9999);
    EXPECT_EQ(nameOf(missing), u"");
    table->setString(9999, InternationalString(u"Late"));
    EXPECT_EQ(nameOf(missing), u"Late");
}

TEST(TaskInfoTest, ANewCommandHasTheDefaultFlagsAndCopiesKeepEveryMember) {
    PlainCommand command(7, 0, 3, AccessLevels::Administrator);
    EXPECT_EQ(command.getId(), 7u);
    EXPECT_EQ(command.getCommandGroup(), 3);
    EXPECT_EQ(command.getRequiredAccessLevel(), AccessLevels::Administrator);
    EXPECT_TRUE(command.getParameterId().isEmpty());
    EXPECT_FALSE(command.hasShortCut());
    EXPECT_TRUE(command.requiresLiveElement());
    EXPECT_TRUE(command.isMonitoringCmd());
    EXPECT_FALSE(command.mayBeAppliedToSkeleton());
    EXPECT_FALSE(command.mayBeAppliedToGroup());
    EXPECT_TRUE(command.mayBeAppliedToGroupOfMultipleTypes());
    EXPECT_FALSE(command.isSynchronous());
    EXPECT_EQ(command.showProgress(), ProgressReporter::NoProgressSheet);
    EXPECT_EQ(command.getProgressReportOptions(), ProgressReporter::DefaultProgressReportOptions);
    EXPECT_EQ(command.getVParamInfoById(1), nullptr);

    command.setName(u"Test");
    command.setShortCut(u"Ctrl+T");
    command.setParamId(VParamKey{5, 2, 1001});
    command.setRequiresLiveElement(false);
    command.setIsMonitoringCmd(false);
    command.setMayBeAppliedToSkeleton(true);
    command.setMayBeAppliedToGroup(true);
    command.setMayBeAppliedToGroupOfMultipleTypes(false);

    const PlainCommand copy(command);
    EXPECT_EQ(nameOf(copy), u"Test");
    EXPECT_EQ(copy.getShortCut(), u"Ctrl+T");
    EXPECT_TRUE(copy.hasShortCut());
    EXPECT_EQ(copy.getParameterId(), (VParamKey{5, 2, 1001}));
    EXPECT_FALSE(copy.requiresLiveElement());
    EXPECT_FALSE(copy.isMonitoringCmd());
    EXPECT_TRUE(copy.mayBeAppliedToSkeleton());
    EXPECT_TRUE(copy.mayBeAppliedToGroup());
    EXPECT_FALSE(copy.mayBeAppliedToGroupOfMultipleTypes());
    EXPECT_EQ(copy.getCommandGroup(), 3);
}

TEST(TaskInfoTest, RelevanceFollowsConnectionSkeletonAndTheCommandsFlags) {
    const TestElementClassInfo info(4000);
    struct Case {
        const char* what;
        bool connected;
        bool skeleton;
        bool requiresLive;
        bool mayBeSkeleton;
        bool relevant;
    };
    const Case cases[] = {
        {"live element, default flags", true, false, true, false, true},
        {"disconnected element, default flags", false, false, true, false, false},
        {"disconnected, no live element needed", false, false, false, false, true},
        {"disconnected skeleton, no live element needed", false, true, false, false, false},
        {"disconnected skeleton, skeletons allowed", false, true, false, true, true},
        {"live skeleton, skeletons not allowed", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainCommand command(1, 0);
        command.setRequiresLiveElement(c.requiresLive);
        command.setMayBeAppliedToSkeleton(c.mayBeSkeleton);
        const auto element = elementWithState(info, std::make_unique<ScriptedState>(c.connected, c.skeleton));
        EXPECT_EQ(command.isTaskRelevant(*element), c.relevant);
        EXPECT_EQ(command.isEnabled(element.get()), c.relevant);
    }

    // An element of no model yet counts as neither connected nor a skeleton.
    const auto stateless = elementWithState(info, nullptr);
    PlainCommand offline(1, 0);
    EXPECT_FALSE(offline.isTaskRelevant(*stateless));
    offline.setRequiresLiveElement(false);
    EXPECT_TRUE(offline.isTaskRelevant(*stateless));
}

TEST(TaskInfoTest, ACommandIsActiveWhileItsGroupRunsAndThenNotEnabled) {
    const TestElementClassInfo info(4000);
    auto state = std::make_unique<ScriptedState>(true, false);
    state->setActive(3);
    state->setActive(255);
    const auto element = elementWithState(info, std::move(state));

    const PlainCommand grouped(1, 0, 3);
    EXPECT_TRUE(grouped.isActive(element.get()));
    EXPECT_FALSE(grouped.isEnabled(element.get()));

    // 255 is no group, even when a state claims it; other groups are idle.
    const PlainCommand ungrouped(2, 0, TaskInfo::NoCommandGroup);
    const PlainCommand idle(3, 0, 4);
    for (const PlainCommand* command : {&ungrouped, &idle}) {
        EXPECT_FALSE(command->isActive(element.get()));
        EXPECT_TRUE(command->isEnabled(element.get()));
    }

    EXPECT_FALSE(grouped.isActive(nullptr));
    EXPECT_FALSE(idle.isEnabled(nullptr));
}

// A mode that refuses one command id.
class RefusingMode : public DeviceOpMode {
public:
    explicit RefusingMode(unsigned refusedId) : m_refusedId(refusedId) {}
    bool isValidCommand(const FireSystemElement&, const TaskInfo& command) const override {
        return command.getId() != m_refusedId;
    }

private:
    unsigned m_refusedId;
};

class ModalElement : public TestElement {
public:
    ModalElement(const ElementClassInfo& info, const DeviceOpMode& mode) : TestElement(info), m_mode(mode) {}
    const DeviceOpMode& getOpMode() const override { return m_mode; }

private:
    const DeviceOpMode& m_mode;
};

TEST(TaskInfoTest, TheOperatingModeDecidesWhetherARelevantCommandIsEnabled) {
    const TestElementClassInfo info(4000);
    const RefusingMode mode(2);
    ModalElement element(info, mode);
    element.setState(std::make_unique<ScriptedState>(true, false));

    const PlainCommand accepted(1, 0);
    const PlainCommand refused(2, 0);
    EXPECT_TRUE(accepted.isEnabled(&element));
    EXPECT_TRUE(refused.isTaskRelevant(element));
    EXPECT_FALSE(refused.isEnabled(&element));

    // Filtering a menu drops the refused command and keeps separators and the order.
    const TaskInfoSeparator separator;
    const PlainCommand alsoAccepted(3, 0);
    std::vector<const TaskInfo*> menu{&accepted, &separator, &refused, &alsoAccepted};
    EXPECT_TRUE(mode.filterCommands(element, menu));
    EXPECT_EQ(menu, (std::vector<const TaskInfo*>{&accepted, &separator, &alsoAccepted}));
    EXPECT_FALSE(mode.filterCommands(element, menu));
    std::vector<const TaskInfo*> empty;
    EXPECT_FALSE(DeviceOpMode::getNormalMode().filterCommands(element, empty));
}

TEST(TaskInfoTest, ASeparatorMakesNoTaskAndACommandWithoutGroupFormMakesNoGroupCommand) {
    const TaskInfoSeparator separator;
    EXPECT_EQ(separator.getId(), 0u);
    EXPECT_EQ(nameOf(separator), u"");
    EXPECT_EQ(separator.getRequiredAccessLevel(), AccessLevels::Basic);
    EXPECT_EQ(separator.getCommandGroup(), 0);
    EXPECT_FALSE(separator.requiresLiveElement());
    EXPECT_TRUE(separator.mayBeAppliedToGroup());

    const TestElementClassInfo info(4000);
    const auto element = elementWithState(info, std::make_unique<ScriptedState>(false, false));
    AssertionCapture assertions;
    EXPECT_EQ(separator.createTask(*element, nullptr), nullptr);
    const PlainCommand command(1, 0);
    std::vector<FireSystemElement*> elements{element.get()};
    EXPECT_EQ(command.createGroupTask(elements, nullptr), nullptr);
    ASSERT_EQ(assertions.count(), 2u);
    EXPECT_NE(assertions.reports()[0].find("TaskInfoSeparator::createTask"), std::string::npos);
    EXPECT_NE(assertions.reports()[1].find("TaskInfo::createGroupTask"), std::string::npos);
}

TEST(TaskInfoTest, ASharedCommandAnswersWithTheCommandItWraps) {
    auto table = std::make_shared<MapStringTable>(MapStringTable{{600, InternationalString(u"Test")}});
    const ScopedStringTable scoped(table);
    auto wrapped = std::make_shared<PlainCommand>(12, 600, 4, AccessLevels::Administrator);
    wrapped->setRequiresLiveElement(false);
    const SharedTaskInfo shared(wrapped);

    EXPECT_EQ(shared.getId(), 12u);
    EXPECT_EQ(shared.getNameId(nullptr), 600u);
    EXPECT_EQ(shared.getRequiredAccessLevel(), AccessLevels::Administrator);
    EXPECT_EQ(shared.getCommandGroup(), 4);
    EXPECT_EQ(nameOf(shared), u"Test");
    EXPECT_EQ(&shared.getWrapped(), wrapped.get());

    const TestElementClassInfo info(4000);
    const auto element = elementWithState(info, std::make_unique<ScriptedState>(false, false));
    // Relevance is the wrapped command's, which needs no live element.
    EXPECT_TRUE(shared.isTaskRelevant(*element));
    EXPECT_TRUE(shared.isEnabled(element.get()));
    const std::shared_ptr<Task> task = shared.createTask(*element, nullptr);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->getName(), u"task of 12");

    const SharedTaskInfo copy(shared);
    EXPECT_EQ(&copy.getWrapped(), wrapped.get());
}

TEST(TaskInfoTest, ASharedCommandOfNothingIsReportedAndActsAsASeparator) {
    AssertionCapture assertions;
    const SharedTaskInfo shared(nullptr);
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(shared.getId(), 0u);
    EXPECT_NE(dynamic_cast<const TaskInfoSeparator*>(&shared.getWrapped()), nullptr);
}

}  // namespace
