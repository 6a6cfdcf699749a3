#include "Utils/Model/CoreUtils/VLogManager.h"

#include "Utils/Model/CoreUtils/VLogger.h"

namespace {

// Loggers are made by the manager only; this gives it access to the protected constructor.
class ManagedLogger : public VLogger {
public:
    explicit ManagedLogger(const char16_t* name) : VLogger(name) {}
};

}  // namespace

VLogManager::VLogManager() : m_root(std::make_shared<ManagedLogger>(u"root")) {}

VLogManager::~VLogManager() {
    // The loggers (and with them, perhaps, their appenders) are released after the lock,
    // so no appender's lock is ever taken while the manager's is held.
    std::map<InternationalString, std::shared_ptr<VLogger>> loggers;
    std::shared_ptr<VLogger> root;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        loggers.swap(m_loggers);
        root.swap(m_root);
    }
}

std::shared_ptr<VLogger> VLogManager::getLogger(const char16_t* name) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return findOrCreate(name != nullptr ? std::u16string_view(name) : std::u16string_view());
}

void VLogManager::getLogger(const char16_t* name, std::shared_ptr<VLogger>& logger) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    logger = findOrCreate(name != nullptr ? std::u16string_view(name) : std::u16string_view());
}

std::shared_ptr<VLogger> VLogManager::getRootLogger() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_root;
}

std::shared_ptr<VLogger> VLogManager::findOrCreate(std::u16string_view name) {
    const InternationalString key(name);
    if (auto found = m_loggers.find(key); found != m_loggers.end()) {
        return found->second;
    }
    std::shared_ptr<VLogger> logger = std::make_shared<ManagedLogger>(key.c_str());
    const std::size_t lastDot = name.rfind(u'.');
    // Ancestors are found or created from the top down by the same procedure.
    std::shared_ptr<VLogger> parent = lastDot == std::u16string_view::npos ? m_root : findOrCreate(name.substr(0, lastDot));
    logger->setParent(parent);
    m_loggers.emplace(key, logger);
    return logger;
}
