#include "Utils/Model/Tasks/DebugTaskExecutionStrategy.h"

#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Lists/ReadableTypeName.h"
#include "Utils/Model/Tasks/Task.h"
#include "Utils/Model/VParam/BoolParamInfo.h"

#include <memory>
#include <typeinfo>

namespace {

const std::shared_ptr<VLogger>& tasksLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Tasks");
    return logger;
}

// The run-time class of the task, readable (WaitTask rather than its mangled name).
InternationalString className(const Task& task) { return asciiStrToIntl(readableTypeName(typeid(task)).c_str()); }

}  // namespace

unsigned DebugTaskExecutionStrategy::executeNextTask(int currentIndex, Task& parent) {
    const int next = currentIndex + 1;
    if (next >= 0 && next < parent.getChildTaskCount() && tasksLogger()->isErrorEnabled()) {
        if (const Task* child = parent.getTaskAt(next)) {
            tasksLogger()->logVARGS(VLogger::Error, u"DebugTaskExecutionStrategy::executeNextTask", __LINE__,
                                    u"Execute task %d %s", next, className(*child));
        }
    }
    return DefaultTaskExecutionStrategy::executeNextTask(currentIndex, parent);
}

void DebugTaskExecutionStrategy::taskCompleted(Task& parent) {
    if (tasksLogger()->isErrorEnabled()) {
        tasksLogger()->logVARGS(VLogger::Error, u"DebugTaskExecutionStrategy::taskCompleted", __LINE__,
                                u"Task complete %s Success %s", className(parent),
                                InternationalString(BoolParamInfo::serialize(parent.wasSuccessful())));
    }
    DefaultTaskExecutionStrategy::taskCompleted(parent);
}

void DebugTaskExecutionStrategy::taskCancelled(Task& parent) {
    if (tasksLogger()->isErrorEnabled()) {
        tasksLogger()->logVARGS(VLogger::Error, u"DebugTaskExecutionStrategy::taskCancelled", __LINE__,
                                u"Task cancelled %s", className(parent));
    }
    DefaultTaskExecutionStrategy::taskCancelled(parent);
}
