#pragma once

#include "Utils/Model/CoreUtils/Text/FormatArg.h"
#include "Utils/Model/CoreUtils/VLogLevel.h"
#include "Utils/Model/Base/InternationalString.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

class VLogAppender;
class VLoggerEvent;
class VLogManager;

// A named logger in the dotted tree under the root logger ("Comms.Connection" is a child
// of "Comms"). It drops messages below its effective level, which it inherits from its
// parent unless a level was set on it; messages that pass go to its appenders and to
// those of every ancestor.
//
// Log sites ask isEnabledFor first and only then build the message:
//
//     static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Timer");
//     if (logger->isErrorEnabled()) {
//         logger->logVARGS(VLogger::Error, u"TimerManager::addTimer", __LINE__, u"%s failed", name);
//     }
class VLogger : public std::enable_shared_from_this<VLogger> {
public:
    using VLogLevel = ORV::VLogLevel;
    static constexpr VLogLevel Off = VLogLevel::Off;
    static constexpr VLogLevel Error = VLogLevel::Error;
    static constexpr VLogLevel Warn = VLogLevel::Warn;
    static constexpr VLogLevel Info = VLogLevel::Info;
    static constexpr VLogLevel Trace = VLogLevel::Trace;
    static constexpr VLogLevel All = VLogLevel::All;

    using AppenderList = std::vector<std::shared_ptr<VLogAppender>>;

    VLogger(const VLogger&) = delete;
    VLogger& operator=(const VLogger&) = delete;
    virtual ~VLogger();

    // The logger of that name from the log manager, created with its ancestors when
    // missing. A null name counts as the empty name.
    static std::shared_ptr<VLogger> getLogger(const char16_t* name);
    static void getLogger(const char16_t* name, std::shared_ptr<VLogger>& logger);

    const InternationalString& getName() const { return m_name; }
    VLogLevel getLogLevel() const noexcept { return static_cast<VLogLevel>(m_level.load(std::memory_order_relaxed)); }
    // Whether a level was set on this logger itself (and is not inherited).
    bool isLevelSet() const;
    std::shared_ptr<VLogger> getParent() const;
    // The appenders in the order added; null while there is none. The list a caller
    // holds never changes: adding an appender makes a new list.
    std::shared_ptr<const AppenderList> getAppenders() const;

    // One integer comparison: the effective level is kept up to date on every logger.
    bool isEnabledFor(VLogLevel level) const noexcept {
        return static_cast<std::int32_t>(level) >= m_level.load(std::memory_order_relaxed);
    }
    bool isErrorEnabled() const noexcept { return isEnabledFor(Error); }
    bool isWarnEnabled() const noexcept { return isEnabledFor(Warn); }
    bool isTraceEnabled() const noexcept { return isEnabledFor(Trace); }

    // Logs a copy of the message.
    void logEvent(VLogLevel level, const char16_t* function, std::int32_t line, const InternationalString& message);
    // Logs the caller's text without copying it; it must stay valid until the call returns.
    void logImmutable(VLogLevel level, const char16_t* function, std::int32_t line, const char16_t* text);
    // Expands a printf-style format ("%s", "%d", ...) with the values, each checked
    // against its conversion. A format that cannot be expanded gives an empty message
    // (the event is still logged) and is reported through the assertion handler.
    // The format is turned into a view only after the level test, so a disabled call does
    // not even measure its format.
    template <class Format, class... Args>
        requires std::is_convertible_v<const Format&, std::u16string_view>
    void logVARGS(VLogLevel level, const char16_t* function, std::int32_t line, const Format& format,
                  const Args&... args) {
        if (!isEnabledFor(level)) {
            return;
        }
        const auto packed = makeFormatArgs(args...);
        logVARGS(level, function, line, std::u16string_view(format), FormatArgs(packed));
    }
    // The same with an already packed list of values.
    void logVARGS(VLogLevel level, const char16_t* function, std::int32_t line, std::u16string_view format,
                  FormatArgs args);

    // Sets this logger's own level; it flows down to descendants without a level of their
    // own. Setting the current effective level changes nothing.
    void setLevel(VLogLevel level);
    // Attaches the logger below a parent; used by the log manager.
    void setParent(const std::shared_ptr<VLogger>& parent);
    void addAppender(const std::shared_ptr<VLogAppender>& appender);

    static VLogLevel getLevelFromName(const char16_t* name);
    static const char16_t* getLevelName(VLogLevel level);
    static const char16_t* getLogPrintLevelName(VLogLevel level);

protected:
    explicit VLogger(const char16_t* name);
    void updateEffectiveLevel(bool force);

private:
    friend class VLogManager;

    void callAppenders(const std::shared_ptr<VLoggerEvent>& event);
    void removeFromParent();

    const InternationalString m_name;
    std::atomic<std::int32_t> m_level;
    bool m_levelSet = false;
    std::shared_ptr<VLogger> m_parent;
    std::unique_ptr<std::vector<std::weak_ptr<VLogger>>> m_children;
    std::shared_ptr<const AppenderList> m_appenders;
    mutable std::recursive_mutex m_lock;
};
