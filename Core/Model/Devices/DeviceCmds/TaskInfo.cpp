#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Tasks/Task.h"

#include <cstdint>
#include <utility>

TaskInfo::TaskInfo(unsigned id, unsigned nameStringId, AccessLevels::AccessLevel requiredLevel, int commandGroup)
    : m_id(id), m_nameStringId(nameStringId), m_requiredLevel(requiredLevel), m_commandGroup(commandGroup) {}

TaskInfo::TaskInfo(const TaskInfo& other) = default;

TaskInfo::~TaskInfo() = default;

const char16_t* TaskInfo::getName() const {
    if (m_name.empty() && m_nameStringId != 0) {
        m_name = loadStringFromResourceId(static_cast<std::int32_t>(m_nameStringId));
    }
    return m_name.c_str();
}

void TaskInfo::setName(const char16_t* name) {
    m_name = name != nullptr ? InternationalString(std::u16string_view(name)) : InternationalString();
}

void TaskInfo::setShortCut(const char16_t* shortCut) {
    m_shortCut = shortCut != nullptr ? InternationalString(std::u16string_view(shortCut)) : InternationalString();
}

unsigned TaskInfo::getNameId(const FireSystemElement* /*context*/) const { return m_nameStringId; }

const VParamInfo* TaskInfo::getVParamInfoById(unsigned /*id*/) const { return nullptr; }

std::shared_ptr<GroupCmd> TaskInfo::createGroupTask(const std::vector<FireSystemElement*>& /*elements*/,
                                                    std::shared_ptr<VConnection> /*connection*/) const {
    VAssertDoAssertion(u"TaskInfo::createGroupTask", __LINE__, "false");
    return nullptr;
}

bool TaskInfo::isTaskRelevant(const FireSystemElement& element) const {
    // An element without a state object belongs to no model yet: neither connected nor a
    // skeleton.
    const ElementState* state = element.getState();
    const bool connected = state != nullptr && state->isConnected();
    if (m_requiresLiveElement && !connected) {
        return false;
    }
    const bool skeleton = state != nullptr && state->isSkeleton();
    return !skeleton || m_mayBeAppliedToSkeleton;
}

bool TaskInfo::isActive(const FireSystemElement* element) const {
    if (element == nullptr || m_commandGroup == NoCommandGroup) {
        return false;
    }
    const ElementState* state = element->getState();
    return state != nullptr && state->isCommandActive(static_cast<std::uint8_t>(m_commandGroup));
}

bool TaskInfo::isEnabled(const FireSystemElement* element) const {
    return element != nullptr && isTaskRelevant(*element) && element->getOpMode().isValidCommand(*element, *this) &&
           !isActive(element);
}

namespace {
std::shared_ptr<const TaskInfo> orSeparator(std::shared_ptr<const TaskInfo> wrapped) {
    if (wrapped == nullptr) {
        VAssertDoAssertion(u"SharedTaskInfo::SharedTaskInfo", __LINE__, "pTaskInfo != NULL");
        return std::make_shared<TaskInfoSeparator>();
    }
    return wrapped;
}
}  // namespace

SharedTaskInfo::SharedTaskInfo(std::shared_ptr<const TaskInfo> wrapped)
    : SharedTaskInfo(orSeparator(std::move(wrapped)), 0) {}

SharedTaskInfo::SharedTaskInfo(std::shared_ptr<const TaskInfo> checked, int /*tag*/)
    : TaskInfo(checked->getId(), checked->getNameId(nullptr), checked->getRequiredAccessLevel(),
               checked->getCommandGroup()),
      m_wrapped(std::move(checked)) {}

std::shared_ptr<Task> SharedTaskInfo::createTask(FireSystemElement& element,
                                                 std::shared_ptr<VConnection> connection) const {
    return m_wrapped->createTask(element, std::move(connection));
}

std::shared_ptr<GroupCmd> SharedTaskInfo::createGroupTask(const std::vector<FireSystemElement*>& elements,
                                                          std::shared_ptr<VConnection> connection) const {
    return m_wrapped->createGroupTask(elements, std::move(connection));
}

TaskInfoSeparator::TaskInfoSeparator() : TaskInfo(0, 0, AccessLevels::Basic, 0) {
    setRequiresLiveElement(false);
    setMayBeAppliedToGroup(true);
}

std::shared_ptr<Task> TaskInfoSeparator::createTask(FireSystemElement& /*element*/,
                                                    std::shared_ptr<VConnection> /*connection*/) const {
    VAssertDoAssertion(u"TaskInfoSeparator::createTask", __LINE__, "false");
    return nullptr;
}
