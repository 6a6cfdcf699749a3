#include "Utils/Model/Tasks/TaskMessage.h"

const char16_t* getTaskMessageName(TaskMessage message) {
    switch (message) {
    case TaskMessage::Begin:
        return u"WM_TASK_BEGIN-{01D63BB9-44EE-40fa-BB14-C19E4B6EE227}";
    case TaskMessage::Completed:
        return u"WM_TASK_COMPLETED-{43F813DD-7D6F-42ec-8001-8DB615CE423F}";
    case TaskMessage::Cancelled:
        return u"WM_TASK_CANCELLED-{13E0A667-FC77-46fc-BC1F-A4F3FC62846B}";
    case TaskMessage::ProgressUpdate:
        return u"WM_TASK_PROGRESSUPDATE-{B4DFCB1C-C1D7-4245-B0CD-00F247E0C83C}";
    case TaskMessage::BeginSync:
        return u"WM_TASK_BEGIN_SYNC-{45CADAAC-A2E9-46a0-9580-620387D6C1E7}";
    case TaskMessage::ExecuteNext:
        return u"WM_TASK_EXECUTE_NEXT-{FD82DA35-D39A-4de3-9504-24A5F456048A}";
    }
    return u"";
}
