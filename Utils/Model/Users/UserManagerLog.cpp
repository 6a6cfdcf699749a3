#include "Utils/Model/Users/UserManagerLog.h"

#include "Utils/Model/CoreUtils/VLogger.h"

const std::shared_ptr<VLogger>& userManagerLogger() {
    static const std::shared_ptr<VLogger> instance = VLogger::getLogger(u"UserManager");
    return instance;
}
