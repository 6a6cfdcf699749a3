// The device commands of an element class: the menu of commands that elements of the
// class offer, built at set-up and rearranged by subclasses that take over a base
// family's commands.
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned kSeparatorId = 0;

bool isSeparator(const TaskInfo& command) {
    return command.getId() == kSeparatorId;
}

// Drops the entries whose command was deleted or moved away.
void eraseEmptyEntries(ElementClassInfo::OwnedCommands& commands) {
    std::erase_if(commands, [](const std::unique_ptr<TaskInfo>& command) { return !command; });
}

}  // namespace

const ElementClassInfo::CommandList& ElementClassInfo::getCommands() const {
    return m_commands.view();
}

const TaskInfo* ElementClassInfo::getCommand(unsigned commandId) const {
    const CommandList& commands = getCommands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [commandId](const TaskInfo* command) { return command->getId() == commandId; });
    return it != commands.end() ? *it : nullptr;
}

void ElementClassInfo::buildTaskDescriptions(OwnedCommands&) {}

void ElementClassInfo::addCommands(OwnedCommands& commands) {
    m_commands.reserve(m_commands.size() + commands.size());
    for (std::unique_ptr<TaskInfo>& command : commands) {
        if (command) {
            m_commands.pushBack(std::move(command));
        } else {
            VAssertDoAssertion(u"ElementClassInfo::addCommands", __LINE__, "pTaskInfo != NULL");
        }
    }
    commands.clear();
}

void ElementClassInfo::insertCommands(std::vector<PlacedCommand> commands) {
    m_commands.reserve(m_commands.size() + commands.size());
    for (PlacedCommand& placed : commands) {
        std::unique_ptr<TaskInfo> command = std::move(placed.second);
        // Separators share id 0, so only a real command can be a duplicate.
        if (!command || (!isSeparator(*command) && getCommand(command->getId()) != nullptr)) {
            continue;
        }
        const int size = static_cast<int>(m_commands.size());
        int position = placed.first;
        if (position > size) {
            position = size;
        } else if (position < 0) {
            // Counted from the end; a place before the front is the front.
            position = std::max(0, position + size + 1);
        }
        m_commands.insert(static_cast<std::size_t>(position), std::move(command));
    }
}

void ElementClassInfo::removeCommands(const std::vector<unsigned>& commandIds) {
    if (commandIds.empty()) {
        return;
    }
    OwnedCommands commands = m_commands.releaseAll();
    for (const unsigned commandId : commandIds) {
        const auto it = std::find_if(commands.begin(), commands.end(), [commandId](const std::unique_ptr<TaskInfo>& c) {
            return c && c->getId() == commandId;
        });
        if (it == commands.end()) {
            VAssertDoAssertion(u"ElementClassInfo::removeCommands", __LINE__, "it != m_commands.end()");
            continue;
        }
        it->reset();
    }
    eraseEmptyEntries(commands);
    m_commands.adopt(std::move(commands));
}

void ElementClassInfo::setCommandOrder(const std::vector<unsigned>& order) {
    if (m_commands.empty()) {
        return;
    }
    OwnedCommands remaining = m_commands.releaseAll();
    std::erase_if(remaining, [](const std::unique_ptr<TaskInfo>& command) { return isSeparator(*command); });
    OwnedCommands ordered;
    ordered.reserve(remaining.size() + order.size() + 1);
    std::vector<unsigned> moved;
    for (const unsigned commandId : order) {
        if (commandId == kSeparatorId) {
            ordered.push_back(std::make_unique<TaskInfoSeparator>());
            continue;
        }
        const auto it = std::find_if(remaining.begin(), remaining.end(), [commandId](const std::unique_ptr<TaskInfo>& c) {
            return c && c->getId() == commandId;
        });
        if (it != remaining.end()) {
            ordered.push_back(std::move(*it));
            moved.push_back(commandId);
        } else if (std::find(moved.begin(), moved.end(), commandId) != moved.end()) {
            VAssertDoAssertion(u"ElementClassInfo::setCommandOrder", __LINE__, "m_commands[index] != NULL");
        }
    }
    eraseEmptyEntries(remaining);
    if (!remaining.empty()) {
        ordered.push_back(std::make_unique<TaskInfoSeparator>());
        std::move(remaining.begin(), remaining.end(), std::back_inserter(ordered));
    }
    m_commands.adopt(std::move(ordered));
}
