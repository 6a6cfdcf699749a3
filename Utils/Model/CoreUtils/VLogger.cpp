#include "Utils/Model/CoreUtils/VLogger.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogAppender.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLoggerEvent.h"
#include "Utils/Model/Base/TextScan.h"

#include <algorithm>
#include <array>

namespace {

struct LevelNames {
    ORV::VLogLevel level;
    const char16_t* name;       // accepted by getLevelFromName
    const char16_t* shownName;  // given by getLevelName
    const char16_t* printName;  // given by getLogPrintLevelName
};

constexpr std::array<LevelNames, 6> kLevels{{
    {ORV::VLogLevel::Off, u"Off", u"   ", u"   "},
    {ORV::VLogLevel::Error, u"Error", u"Error", u" ERR"},
    {ORV::VLogLevel::Warn, u"Warn", u"Warn", u"WARN"},
    {ORV::VLogLevel::Info, u"Info", u"Info", u"INFO"},
    {ORV::VLogLevel::Trace, u"Trace", u"Trace", u" DBG"},
    {ORV::VLogLevel::All, u"All", u"", u"    "},
}};

const LevelNames* findLevel(ORV::VLogLevel level) {
    const auto it = std::find_if(kLevels.begin(), kLevels.end(), [level](const LevelNames& entry) { return entry.level == level; });
    return it != kLevels.end() ? &*it : nullptr;
}

}  // namespace

VLogger::VLogger(const char16_t* name)
    : m_name(name != nullptr ? name : u""), m_level(static_cast<std::int32_t>(VLogLevel::Error)) {}

// Entries of a destroyed logger in its parent's list no longer refer to it (they are weak)
// and are removed by the parent's next level change, so there is nothing to undo here.
VLogger::~VLogger() = default;

std::shared_ptr<VLogger> VLogger::getLogger(const char16_t* name) {
    return VLogManager::getReference().getLogger(name);
}

void VLogger::getLogger(const char16_t* name, std::shared_ptr<VLogger>& logger) {
    VLogManager::getReference().getLogger(name, logger);
}

bool VLogger::isLevelSet() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_levelSet;
}

std::shared_ptr<VLogger> VLogger::getParent() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_parent;
}

std::shared_ptr<const VLogger::AppenderList> VLogger::getAppenders() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_appenders;
}

void VLogger::logEvent(VLogLevel level, const char16_t* function, std::int32_t line, const InternationalString& message) {
    if (!isEnabledFor(level)) {
        return;
    }
    callAppenders(std::shared_ptr<VLoggerEvent>(new VLoggerEvent(shared_from_this(), level, function, line, message)));
}

void VLogger::logImmutable(VLogLevel level, const char16_t* function, std::int32_t line, const char16_t* text) {
    if (!isEnabledFor(level)) {
        return;
    }
    callAppenders(std::shared_ptr<VLoggerEvent>(new VLoggerEvent(shared_from_this(), level, function, line, text)));
}

void VLogger::logVARGS(VLogLevel level, const char16_t* function, std::int32_t line, std::u16string_view format,
                       FormatArgs args) {
    if (!isEnabledFor(level)) {
        return;
    }
    InternationalString text;
    InternationalString problem;
    if (!formatPrintf(format, args, text, &problem)) {
        VAssertDoAssertion(u"VLogger::logVARGS", __LINE__, "format matches its values", problem.c_str());
        text.clear();
    }
    auto buffer = std::make_unique<char16_t[]>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer.get());
    buffer[text.size()] = u'\0';
    callAppenders(std::shared_ptr<VLoggerEvent>(new VLoggerEvent(shared_from_this(), level, function, line, std::move(buffer))));
}

void VLogger::callAppenders(const std::shared_ptr<VLoggerEvent>& event) {
    // Each logger's appenders and parent are read under its own lock and used after it is
    // released, so the logging path never holds a logger's lock while it waits for
    // another lock.
    std::shared_ptr<VLogger> current = shared_from_this();
    while (current != nullptr) {
        std::shared_ptr<const AppenderList> appenders;
        std::shared_ptr<VLogger> parent;
        {
            std::lock_guard<std::recursive_mutex> guard(current->m_lock);
            appenders = current->m_appenders;
            parent = current->m_parent;
        }
        if (appenders != nullptr) {
            for (const auto& appender : *appenders) {
                appender->append(event);
            }
        }
        current = std::move(parent);
    }
}

void VLogger::setLevel(VLogLevel level) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (static_cast<std::int32_t>(level) == m_level.load(std::memory_order_relaxed)) {
        return;
    }
    m_level.store(static_cast<std::int32_t>(level), std::memory_order_relaxed);
    m_levelSet = true;
    updateEffectiveLevel(true);
}

void VLogger::updateEffectiveLevel(bool force) {
    // Takes this logger's lock and then, while holding it, each child's: locks are only
    // ever nested from a parent down to its children.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::int32_t newLevel = m_level.load(std::memory_order_relaxed);
    if (!m_levelSet && m_parent != nullptr) {
        newLevel = m_parent->m_level.load(std::memory_order_relaxed);
    }
    if (!force && newLevel == m_level.load(std::memory_order_relaxed)) {
        return;
    }
    m_level.store(newLevel, std::memory_order_relaxed);
    if (m_children == nullptr) {
        return;
    }
    for (auto it = m_children->begin(); it != m_children->end();) {
        if (std::shared_ptr<VLogger> child = it->lock()) {
            child->updateEffectiveLevel(false);
            ++it;
        } else {
            it = m_children->erase(it);
        }
    }
}

void VLogger::setParent(const std::shared_ptr<VLogger>& parent) {
    removeFromParent();
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_parent = parent;
    }
    if (parent != nullptr) {
        std::lock_guard<std::recursive_mutex> guard(parent->m_lock);
        if (parent->m_children == nullptr) {
            parent->m_children = std::make_unique<std::vector<std::weak_ptr<VLogger>>>();
        }
        parent->m_children->push_back(weak_from_this());
    }
    updateEffectiveLevel(false);
}

void VLogger::removeFromParent() {
    std::shared_ptr<VLogger> parent = getParent();
    if (parent == nullptr) {
        return;
    }
    const std::weak_ptr<VLogger> self = weak_from_this();
    std::lock_guard<std::recursive_mutex> guard(parent->m_lock);
    if (parent->m_children == nullptr) {
        return;
    }
    auto& children = *parent->m_children;
    const auto it = std::find_if(children.begin(), children.end(), [&self](const std::weak_ptr<VLogger>& entry) {
        return !entry.owner_before(self) && !self.owner_before(entry);
    });
    if (it != children.end()) {
        children.erase(it);
    }
}

void VLogger::addAppender(const std::shared_ptr<VLogAppender>& appender) {
    if (appender == nullptr) {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto list = m_appenders != nullptr ? std::make_shared<AppenderList>(*m_appenders) : std::make_shared<AppenderList>();
    list->push_back(appender);
    m_appenders = std::move(list);
}

VLogger::VLogLevel VLogger::getLevelFromName(const char16_t* name) {
    if (name != nullptr) {
        for (const auto& entry : kLevels) {
            if (TextScan::equalsIgnoringAsciiCase(name, entry.name)) {
                return entry.level;
            }
        }
    }
    VAssertDoAssertion(u"VLogger::getLevelFromName", __LINE__, "false");
    return VLogLevel::Error;
}

const char16_t* VLogger::getLevelName(VLogLevel level) {
    const LevelNames* entry = findLevel(level);
    return entry != nullptr ? entry->shownName : u"";
}

const char16_t* VLogger::getLogPrintLevelName(VLogLevel level) {
    const LevelNames* entry = findLevel(level);
    return entry != nullptr ? entry->printName : u"    ";
}
