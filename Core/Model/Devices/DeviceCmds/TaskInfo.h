#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/Tasks/ProgressReporter.h"
#include "Utils/Model/VParam/VDescriptor.h"

#include <memory>
#include <vector>

class FireSystemElement;
class GroupCmd;
class Task;
class VConnection;
class VParamInfo;

// A device command as the user meets it in a device's menu (reset, test, set date and
// time ...): its id, name, shortcut, the access level it needs, its command group, the
// parameter it acts on and the flags that decide where it may be offered. It answers
// whether the command is relevant, active and enabled for an element, and it makes the
// task that carries the command out.
//
// Class infos, connection infos and view infos list their commands as sequences of
// descriptors, built when they are set up and read-only afterwards; the only changes later
// are the name, loaded from the string table on first use, and the skeleton flag.
class TaskInfo : public VDescriptor {
public:
    // The command group of commands that belong to no group: never active.
    static constexpr int NoCommandGroup = 255;

    ~TaskInfo() override;

    // The name: the one set with setName, else the text of the name string (loaded on first
    // use and kept), else empty.
    const char16_t* getName() const override;

    // The name string of the command; an element may not change it here.
    virtual unsigned getNameId(const FireSystemElement* context) const;
    virtual const VParamInfo* getVParamInfoById(unsigned id) const;
    // A new task that carries the command out on the element (shared, like every task), or
    // null when there is nothing to do.
    virtual std::shared_ptr<Task> createTask(FireSystemElement& element,
                                             std::shared_ptr<VConnection> connection) const = 0;
    // The command over several elements at once; a command that offers none reports the
    // call and answers null.
    virtual std::shared_ptr<GroupCmd> createGroupTask(const std::vector<FireSystemElement*>& elements,
                                                      std::shared_ptr<VConnection> connection) const;
    // False when a live element is required and the element is not connected, or when the
    // element is a skeleton and the command may not be applied to skeletons.
    virtual bool isTaskRelevant(const FireSystemElement& element) const;
    // Whether a command of this command's group runs on the element now.
    virtual bool isActive(const FireSystemElement* element) const;
    // Relevant, accepted by the element's operating mode and not already active.
    virtual bool isEnabled(const FireSystemElement* element) const;
    virtual bool isSynchronous() const { return false; }
    virtual ProgressReporter::ShowProgressContext showProgress() const { return ProgressReporter::NoProgressSheet; }
    virtual ProgressReporter::ProgressReportOption getProgressReportOptions() const {
        return ProgressReporter::DefaultProgressReportOptions;
    }

    unsigned getId() const { return m_id; }
    int getCommandGroup() const { return m_commandGroup; }
    AccessLevels::AccessLevel getRequiredAccessLevel() const { return m_requiredLevel; }
    VParamKey getParameterId() const { return m_paramKey; }
    const InternationalString& getShortCut() const { return m_shortCut; }
    bool hasShortCut() const { return !m_shortCut.empty(); }
    bool requiresLiveElement() const { return m_requiresLiveElement; }
    bool isMonitoringCmd() const { return m_isMonitoringCmd; }
    bool mayBeAppliedToSkeleton() const { return m_mayBeAppliedToSkeleton; }
    bool mayBeAppliedToGroup() const { return m_mayBeAppliedToGroup; }
    bool mayBeAppliedToGroupOfMultipleTypes() const { return m_mayBeAppliedToGroupOfMultipleTypes; }

    void setMayBeAppliedToSkeleton(bool may) { m_mayBeAppliedToSkeleton = may; }

protected:
    // The flags take their defaults; no name, shortcut or parameter yet.
    TaskInfo(unsigned id, unsigned nameStringId, AccessLevels::AccessLevel requiredLevel, int commandGroup);
    TaskInfo(const TaskInfo& other);
    TaskInfo& operator=(const TaskInfo&) = delete;

    unsigned getNameStringId() const { return m_nameStringId; }

    // A null text gives the empty name (or shortcut).
    void setName(const char16_t* name);
    void setShortCut(const char16_t* shortCut);
    void setParamId(const VParamKey& key) { m_paramKey = key; }
    void setRequiresLiveElement(bool required) { m_requiresLiveElement = required; }
    void setIsMonitoringCmd(bool monitoring) { m_isMonitoringCmd = monitoring; }
    void setMayBeAppliedToGroup(bool may) { m_mayBeAppliedToGroup = may; }
    void setMayBeAppliedToGroupOfMultipleTypes(bool may) { m_mayBeAppliedToGroupOfMultipleTypes = may; }

private:
    unsigned m_id;
    unsigned m_nameStringId;
    // Loaded from the string table by the first getName, which is const.
    mutable InternationalString m_name;
    InternationalString m_shortCut;
    AccessLevels::AccessLevel m_requiredLevel;
    int m_commandGroup;
    VParamKey m_paramKey;
    bool m_requiresLiveElement = true;
    bool m_isMonitoringCmd = true;
    bool m_mayBeAppliedToSkeleton = false;
    bool m_mayBeAppliedToGroup = false;
    bool m_mayBeAppliedToGroupOfMultipleTypes = true;
};

// A descriptor that stands for another, shared one: a list of commands may then hold a
// command that another list owns as well. Its own id, name string, access level and
// command group are the wrapped command's; every answer comes from the wrapped command.
class SharedTaskInfo : public TaskInfo {
public:
    // A null command is reported and replaced by a separator, so that the wrapper still
    // answers every question. Copies share the wrapped command; there is no move, which
    // would leave a wrapper that crashes on its next answer.
    explicit SharedTaskInfo(std::shared_ptr<const TaskInfo> wrapped);
    SharedTaskInfo(const SharedTaskInfo& other) = default;

    const TaskInfo& getWrapped() const { return *m_wrapped; }

    const char16_t* getName() const override { return m_wrapped->getName(); }
    unsigned getNameId(const FireSystemElement* context) const override { return m_wrapped->getNameId(context); }
    const VParamInfo* getVParamInfoById(unsigned id) const override { return m_wrapped->getVParamInfoById(id); }
    std::shared_ptr<Task> createTask(FireSystemElement& element,
                                     std::shared_ptr<VConnection> connection) const override;
    std::shared_ptr<GroupCmd> createGroupTask(const std::vector<FireSystemElement*>& elements,
                                              std::shared_ptr<VConnection> connection) const override;
    bool isTaskRelevant(const FireSystemElement& element) const override {
        return m_wrapped->isTaskRelevant(element);
    }
    bool isActive(const FireSystemElement* element) const override { return m_wrapped->isActive(element); }
    bool isEnabled(const FireSystemElement* element) const override { return m_wrapped->isEnabled(element); }
    bool isSynchronous() const override { return m_wrapped->isSynchronous(); }
    ProgressReporter::ShowProgressContext showProgress() const override { return m_wrapped->showProgress(); }
    ProgressReporter::ProgressReportOption getProgressReportOptions() const override {
        return m_wrapped->getProgressReportOptions();
    }

private:
    // The wrapped command, checked not to be null; the tag sets it apart from the public one.
    SharedTaskInfo(std::shared_ptr<const TaskInfo> checked, int tag);

    std::shared_ptr<const TaskInfo> m_wrapped;
};

// The line between groups of commands in a menu: no command of its own, so it makes no
// task, and it stands in every kind of list (offline elements, multiple selections).
class TaskInfoSeparator : public TaskInfo {
public:
    TaskInfoSeparator();
    TaskInfoSeparator(const TaskInfoSeparator& other) = default;

    // A separator carries nothing out: reported, null.
    std::shared_ptr<Task> createTask(FireSystemElement& element,
                                     std::shared_ptr<VConnection> connection) const override;
};
