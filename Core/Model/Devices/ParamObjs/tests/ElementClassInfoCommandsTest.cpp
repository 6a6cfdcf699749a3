#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

// A command that only has an id; it counts how many of its kind are alive, so a test
// sees the commands the class deletes.
class IdCommand : public TaskInfo {
public:
    explicit IdCommand(unsigned id) : TaskInfo(id, 0, AccessLevels::Basic, NoCommandGroup) { ++alive; }
    ~IdCommand() override { --alive; }
    std::shared_ptr<Task> createTask(FireSystemElement&, std::shared_ptr<VConnection>) const override {
        return nullptr;
    }
    static inline int alive = 0;
};

// A class whose set-up makes commands with the given ids (0 a separator) and whose
// command-list operations the test calls.
class CommandClassInfo : public ElementClassInfo {
public:
    explicit CommandClassInfo(std::vector<unsigned> ids)
        : ElementClassInfo(InternationalString(u"Commands"), 60, VersionType(), VersionType()), m_ids(std::move(ids)) {
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }

    using ElementClassInfo::insertCommands;
    using ElementClassInfo::removeCommands;
    using ElementClassInfo::setCommandOrder;

    std::vector<unsigned> ids() const {
        std::vector<unsigned> result;
        for (const TaskInfo* command : getCommands()) {
            result.push_back(command->getId());
        }
        return result;
    }

protected:
    void buildTaskDescriptions(OwnedCommands& commands) override {
        for (const unsigned id : m_ids) {
            commands.push_back(id == 0 ? std::unique_ptr<TaskInfo>(std::make_unique<TaskInfoSeparator>())
                                       : std::make_unique<IdCommand>(id));
        }
    }

private:
    std::vector<unsigned> m_ids;
};

ElementClassInfo::PlacedCommand placed(int position, unsigned id) {
    return {position, id == 0 ? std::unique_ptr<TaskInfo>(std::make_unique<TaskInfoSeparator>())
                              : std::make_unique<IdCommand>(id)};
}

TEST(ElementClassInfoCommandsTest, SetUpTakesTheBuiltCommandsInMenuOrderAndLooksThemUpById) {
    const CommandClassInfo info({3, 0, 7});
    EXPECT_EQ(info.ids(), (std::vector<unsigned>{3, 0, 7}));
    ASSERT_NE(info.getCommand(7), nullptr);
    EXPECT_EQ(info.getCommand(7)->getId(), 7u);
    EXPECT_EQ(info.getCommand(9), nullptr);
}

TEST(ElementClassInfoCommandsTest, InsertedCommandsGoToTheirClampedPlaceAndDuplicatesAreDeleted) {
    struct Case {
        const char* what;
        std::vector<unsigned> before;
        std::vector<std::pair<int, unsigned>> inserts;
        std::vector<unsigned> after;
    };
    const Case cases[] = {
        {"a place beyond the end appends", {1, 2}, {{5, 9}}, {1, 2, 9}},
        {"-1 appends", {1, 2}, {{-1, 9}}, {1, 2, 9}},
        {"-3 on two is the front", {1, 2}, {{-3, 9}}, {9, 1, 2}},
        {"-2 on two goes before the last", {1, 2}, {{-2, 9}}, {1, 9, 2}},
        {"a place before the front is the front", {1, 2}, {{-10, 9}}, {9, 1, 2}},
        {"an id the list holds is not inserted", {1, 2}, {{0, 2}}, {1, 2}},
        {"of two new commands with one id the first wins", {1}, {{0, 5}, {-1, 5}}, {5, 1}},
        {"places count in the list as it grows", {}, {{0, 1}, {1, 2}, {0, 3}}, {3, 1, 2}},
        {"a separator may join another", {1, 0, 2}, {{1, 0}}, {1, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CommandClassInfo info(c.before);
            std::vector<ElementClassInfo::PlacedCommand> inserts;
            for (const auto& [position, id] : c.inserts) {
                inserts.push_back(placed(position, id));
            }
            inserts.emplace_back(0, nullptr);  // a null command is skipped
            info.insertCommands(std::move(inserts));
            EXPECT_EQ(info.ids(), c.after);
        }
        EXPECT_EQ(IdCommand::alive, 0) << "every command dropped or kept is deleted exactly once";
    }
}

TEST(ElementClassInfoCommandsTest, RemovedCommandsLeaveTheRestInOrderAndAMissingIdIsReported) {
    CommandClassInfo info({3, 0, 7, 9, 7});
    AssertionCapture assertions;
    info.removeCommands({7, 4});
    EXPECT_EQ(info.ids(), (std::vector<unsigned>{3, 0, 9, 7}));
    EXPECT_EQ(assertions.count(), 1u);
    info.removeCommands({});
    EXPECT_EQ(info.ids(), (std::vector<unsigned>{3, 0, 9, 7}));
    EXPECT_EQ(IdCommand::alive, 3);
}

TEST(ElementClassInfoCommandsTest, ACommandOrderRebuildsTheMenuAndTheUnlistedCommandsFollowBehindASeparator) {
    struct Case {
        const char* what;
        std::vector<unsigned> before;
        std::vector<unsigned> order;
        std::vector<unsigned> after;
        std::size_t reports;
    };
    const Case cases[] = {
        {"unlisted commands follow a separator", {3, 7, 9}, {7, 0, 3}, {7, 0, 3, 0, 9}, 0},
        {"no trailing separator when all are listed", {3, 7}, {7, 3}, {7, 3}, 0},
        {"old separators go", {3, 0, 7}, {7, 3}, {7, 3}, 0},
        {"an id naming no command is ignored", {3, 7}, {8, 7, 3}, {7, 3}, 0},
        {"a repeated id moves once and is reported", {3, 7}, {7, 7, 3}, {7, 3}, 1},
        {"no commands stay none", {}, {0, 3}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandClassInfo info(c.before);
        AssertionCapture assertions;
        info.setCommandOrder(c.order);
        EXPECT_EQ(info.ids(), c.after);
        EXPECT_EQ(assertions.count(), c.reports);
    }
    EXPECT_EQ(IdCommand::alive, 0);
}

}  // namespace
