#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/MessageWindow.h"
#include "Platform/Dispatch/RegisteredMessage.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Base/TimeType.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

using orv::dispatch::MessageId;

const MessageId timerExpiredMessage = orv::dispatch::registerMessage("UWM_TIMER_EXPIRED-{F80B6DD7-5595-4a93-AA31-14EA0CDBDDCD}");

std::atomic<bool> useWindowsMessageQueue{true};

struct ConfiguredClock {
    std::mutex mutex;
    std::shared_ptr<TimerClock> clock;
};

ConfiguredClock& configuredClock() {
    static ConfiguredClock instance;
    return instance;
}

std::shared_ptr<TimerClock> clockForNewManager() {
    ConfiguredClock& configured = configuredClock();
    std::lock_guard<std::mutex> guard(configured.mutex);
    return configured.clock ? configured.clock : makeSystemTimerClock();
}

const std::shared_ptr<VLogger>& timerLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Timer");
    return logger;
}

// The timer thread sleeps at most this long when nothing is pending.
constexpr auto IdleSleep = std::chrono::hours(24 * 36525);

}  // namespace

TimerManager::TimerManager()
    : m_useWindowsMessageQueue(useWindowsMessageQueue.load()), m_clock(clockForNewManager()) {
    if (m_useWindowsMessageQueue) {
        m_window = orv::dispatch::MessageWindow::create(orv::dispatch::Dispatcher::current(), u"TimerManager");
        if (m_window == nullptr) {
            // No UI dispatcher was installed: due timers wait until they are removed.
            VAssertDoAssertion(u"TimerManager::TimerManager", __LINE__, "result != 0");
        } else {
            m_window->setHandler(timerExpiredMessage,
                                 [this](const orv::dispatch::Message& message) { return OnExpiredTimer(message.wParam); });
        }
    }
    m_clock->watch({[this] { systemTimeChanged(); }, [this] { wake(); }});
    m_thread = std::thread([this] { run(); });
}

TimerManager::~TimerManager() {
    m_clock->unwatch();
    if (m_window) {
        // Waits for a call-back running on the UI thread when destroyed elsewhere.
        m_window->close();
    }
    {
        std::lock_guard<std::mutex> guard(m_timersMutex);
        m_running = false;
        m_wakeCondition.notify_all();
    }
    m_thread.join();
    // Whatever is left is dropped without delivery.
    std::vector<std::unique_ptr<Timer>> dropped;
    std::list<DueTimer> droppedDue;
    {
        std::lock_guard<std::mutex> guard(m_timersMutex);
        m_timers.clear(dropped);
        m_exactTimers.clear(dropped);
    }
    {
        std::lock_guard<std::mutex> guard(m_expiredMutex);
        droppedDue.swap(m_expiredList);
    }
}

// ---- adding -------------------------------------------------------------------------

int TimerManager::addRelativeTimer(TimerListener& listener, std::int64_t milliseconds, void* userData) {
    if (milliseconds <= 0) {
        VAssertDoAssertion(u"TimerManager::addRelativeTimer", __LINE__, "milliseconds > 0");
    }
    return addTimer(listener, m_clock->steadyNow() + std::chrono::milliseconds(milliseconds), std::nullopt, userData);
}

int TimerManager::addRelativeTimer(TimerListener& listener, const boost::posix_time::time_duration& delay,
                                   void* userData) {
    std::int64_t microseconds = 0;
    if (delay.is_special() || delay < boost::posix_time::milliseconds(1)) {
        VAssertDoAssertion(u"TimerManager::addRelativeTimer", __LINE__, "delay >= boost::posix_time::milliseconds(1)");
    }
    if (!delay.is_special()) {
        microseconds = delay.total_microseconds();
    }
    return addTimer(listener, m_clock->steadyNow() + std::chrono::microseconds(microseconds), std::nullopt, userData);
}

int TimerManager::addExactTimer(TimerListener& listener, const TimeType& time, void* userData) {
    // An empty time stamp gives 1970-01-01 00:00:00 UTC, which is due at once.
    return addTimer(listener, std::nullopt, UtcTime(std::chrono::seconds(time.getUTCSeconds())), userData);
}

int TimerManager::addExactTimer(TimerListener& listener, const boost::posix_time::ptime& utc, void* userData) {
    UtcTime expiry{};
    if (utc.is_special()) {
        VAssertDoAssertion(u"TimerManager::addExactTimer", __LINE__, "!utc.is_special()");
    } else {
        const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
        expiry = UtcTime(std::chrono::microseconds((utc - epoch).total_microseconds()));
    }
    return addTimer(listener, std::nullopt, expiry, userData);
}

int TimerManager::addTimer(TimerListener& listener, std::optional<SteadyTime> steadyExpiry,
                           std::optional<UtcTime> utcExpiry, void* userData) {
    int id = 0;
    {
        // The dead flag is read under the lock that removing the listener's timers takes,
        // so a listener dying on another thread cannot be left with a timer.
        std::lock_guard<std::mutex> guard(m_timersMutex);
        if (!listener.isDead()) {
            id = getNextTimerId();
            const std::uint64_t sequence = m_nextSequence++;
            const bool atFront =
                utcExpiry ? m_exactTimers.insert(*utcExpiry, sequence, std::make_unique<ExactTimer>(id, listener, userData))
                          : m_timers.insert(*steadyExpiry, sequence, std::make_unique<Timer>(id, listener, userData));
            if (atFront) {
                m_wakeCondition.notify_all();  // the earliest expiry may have changed
            }
        }
    }
    if (id == 0 && timerLogger()->isErrorEnabled()) {
        timerLogger()->logImmutable(VLogger::Error, u"TimerManager::addTimer", __LINE__, u"Adding dead timer");
    }
    return id;
}

int TimerManager::getNextTimerId() {
    const auto advance = [this] {
        const int id = m_nextTimerId;
        if (m_nextTimerId == std::numeric_limits<int>::max()) {
            m_nextTimerId = 1;
            m_timerIdsWrapped = true;
        } else {
            ++m_nextTimerId;
        }
        return id;
    };
    int id = advance();
    // Once the ids have wrapped, an id may still belong to a timer from the first round;
    // handing it out twice would let one removal cancel the other timer.
    while (m_timerIdsWrapped && isIdInUse(id)) {
        id = advance();
    }
    return id;
}

bool TimerManager::isIdInUse(int id) const {
    if (m_timers.containsId(id) || m_exactTimers.containsId(id)) {
        return true;
    }
    std::lock_guard<std::mutex> guard(m_expiredMutex);
    return std::any_of(m_expiredList.begin(), m_expiredList.end(),
                       [id](const DueTimer& due) { return due.timer->getId() == id; }) ||
           std::any_of(m_deliveries.begin(), m_deliveries.end(),
                       [id](const Delivery& delivery) { return delivery.timerId == id; });
}

// ---- removing -----------------------------------------------------------------------

void TimerManager::removeTimer(int timerId) { removeMultipleTimers(std::vector<int>{timerId}); }

void TimerManager::removeMultipleTimers(const std::vector<int>& timerIds) {
    std::vector<std::unique_ptr<Timer>> removed;
    std::vector<int> notFound;
    {
        std::lock_guard<std::mutex> guard(m_timersMutex);
        bool frontRemoved = false;
        for (const int id : timerIds) {
            bool wasFront = false;
            std::unique_ptr<Timer> timer = m_timers.take(id, wasFront);
            if (!timer) {
                timer = m_exactTimers.take(id, wasFront);
            }
            if (timer) {
                removed.push_back(std::move(timer));
                frontRemoved = frontRemoved || wasFront;
            } else if (id != 0) {  // 0 is never a timer id
                notFound.push_back(id);
            }
        }
        if (frontRemoved) {
            m_wakeCondition.notify_all();
        }
    }
    removed.clear();  // destroyed outside the lock
    if (!notFound.empty()) {
        removeMultipleTimersFromExpiredList(notFound);
    }
}

void TimerManager::removeMultipleTimersFromExpiredList(const std::vector<int>& timerIds) {
    std::list<DueTimer> removed;
    {
        std::lock_guard<std::mutex> guard(m_expiredMutex);
        for (const int id : timerIds) {
            const auto found = std::find_if(m_expiredList.begin(), m_expiredList.end(),
                                            [id](const DueTimer& due) { return due.timer->getId() == id; });
            if (found != m_expiredList.end()) {
                removed.splice(removed.end(), m_expiredList, found);
            }
        }
    }
}

void TimerManager::removeAllRefs(const TimerListener& listener) {
    // Never creates the manager: a listener dying after the clean-up has nothing to remove.
    if (hasInstance()) {
        getReference().removeAllRefsNonStatic(listener);
    }
}

void TimerManager::removeAllRefsNonStatic(const TimerListener& listener) {
    std::vector<std::unique_ptr<Timer>> removed;
    std::list<DueTimer> removedDue;
    const auto ofListener = [&listener](const Timer& timer) { return &timer.getListener() == &listener; };
    {
        std::lock_guard<std::mutex> guard(m_timersMutex);
        const bool relativeFront = m_timers.takeIf(ofListener, removed);
        const bool exactFront = m_exactTimers.takeIf(ofListener, removed);
        if (relativeFront || exactFront) {
            m_wakeCondition.notify_all();
        }
    }
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_expiredMutex);
    for (auto it = m_expiredList.begin(); it != m_expiredList.end();) {
        const auto next = std::next(it);
        if (ofListener(*it->timer)) {
            removedDue.splice(removedDue.end(), m_expiredList, it);
        }
        it = next;
    }
    // A call-back to this listener running on another thread must end before the
    // listener goes; one on this thread is the caller itself.
    m_deliveryEnded.wait(lock, [&] {
        return std::none_of(m_deliveries.begin(), m_deliveries.end(), [&](const Delivery& delivery) {
            return delivery.listener == &listener && delivery.thread != self;
        });
    });
}

// ---- the clock ----------------------------------------------------------------------

void TimerManager::systemTimeChanged() {
    if (timerLogger()->isWarnEnabled()) {
        timerLogger()->logImmutable(VLogger::Warn, u"TimerManager::systemTimeChanged", __LINE__, u"PC time changed");
    }
    wake();
}

void TimerManager::wake() {
    std::lock_guard<std::mutex> guard(m_timersMutex);
    m_wakeCondition.notify_all();
}

// ---- the timer thread ---------------------------------------------------------------

void TimerManager::run() {
    std::unique_lock<std::mutex> lock(m_timersMutex);
    const SteadyTime idleDeadline = m_clock->steadyNow() + IdleSleep;
    while (m_running) {
        if (!m_timers.empty() || !m_exactTimers.empty()) {
            moveDueTimers();
            if (!m_useWindowsMessageQueue) {
                lock.unlock();
                while (processTimer(0)) {
                }
                lock.lock();
                if (!m_running) {
                    break;
                }
            }
        }
        m_clock->waitUntil(m_wakeCondition, lock, nextDeadline(idleDeadline));
    }
}

void TimerManager::moveDueTimers() {
    const SteadyTime steadyNow = m_clock->steadyNow();
    const UtcTime utcNow = m_clock->utcNow();
    std::vector<TimerQueue<SteadyTime>::Entry> relative;
    std::vector<TimerQueue<UtcTime>::Entry> exact;
    m_timers.takeDue(steadyNow, relative);
    m_exactTimers.takeDue(utcNow, exact);
    if (relative.empty() && exact.empty()) {
        return;
    }
    // The two kinds become due in the order of their expiries on one time line (exact
    // expiries seen from the steady clock as of now), ties in the order added.
    const auto onSteadyLine = [&](const UtcTime& utc) { return steadyNow + (utc - utcNow); };
    std::lock_guard<std::mutex> guard(m_expiredMutex);
    std::size_t r = 0;
    std::size_t e = 0;
    while (r < relative.size() || e < exact.size()) {
        bool takeExact = r == relative.size();
        if (!takeExact && e < exact.size()) {
            const SteadyTime exactAt = onSteadyLine(exact[e].expiry);
            takeExact = exactAt < relative[r].expiry ||
                        (exactAt == relative[r].expiry && exact[e].sequence < relative[r].sequence);
        }
        std::unique_ptr<Timer> timer = takeExact ? std::move(exact[e++].timer) : std::move(relative[r++].timer);
        const std::uint64_t dueSerial = m_nextDueSerial++;
        m_expiredList.push_back(DueTimer{dueSerial, std::move(timer)});
        if (m_useWindowsMessageQueue && m_window) {
            m_window->post(timerExpiredMessage, dueSerial);
        }
    }
}

TimerManager::SteadyTime TimerManager::nextDeadline(SteadyTime idleDeadline) const {
    SteadyTime deadline = idleDeadline;
    if (!m_timers.empty()) {
        deadline = std::min(deadline, m_timers.frontExpiry());
    }
    if (!m_exactTimers.empty()) {
        // A step of the system clock while sleeping is reported and recomputes this.
        const auto untilExact = m_exactTimers.frontExpiry() - m_clock->utcNow();
        deadline = std::min(deadline, m_clock->steadyNow() + untilExact);
    }
    return deadline;
}

// ---- delivery -----------------------------------------------------------------------

std::int64_t TimerManager::OnExpiredTimer(std::uint64_t dueSerial) {
    // Delivers this message's timer and any earlier due one whose message was lost, in
    // order; a timer removed meanwhile is simply no longer there.
    while (processTimer(dueSerial)) {
    }
    return 0;
}

bool TimerManager::processTimer(std::uint64_t dueSerial) {
    DueTimer taken;
    const std::thread::id self = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> guard(m_expiredMutex);
        if (m_expiredList.empty() || (dueSerial != 0 && m_expiredList.front().dueSerial > dueSerial)) {
            return false;
        }
        taken = std::move(m_expiredList.front());
        m_expiredList.pop_front();
        m_deliveries.push_back(Delivery{&taken.timer->getListener(), self, taken.timer->getId()});
    }
    const int id = taken.timer->getId();
    try {
        taken.timer->getListener().timerExpired(id, taken.timer->getUserData());
    } catch (...) {
        if (timerLogger()->isWarnEnabled()) {
            timerLogger()->logVARGS(VLogger::Warn, u"TimerManager::processTimer", __LINE__,
                                    u"Failed to catch exception: timer %d", id);
        }
    }
    const TimerListener* listener = &taken.timer->getListener();
    taken.timer.reset();
    {
        std::lock_guard<std::mutex> guard(m_expiredMutex);
        const auto mine = std::find_if(m_deliveries.begin(), m_deliveries.end(), [&](const Delivery& delivery) {
            return delivery.listener == listener && delivery.thread == self && delivery.timerId == id;
        });
        if (mine != m_deliveries.end()) {
            m_deliveries.erase(mine);
        }
        m_deliveryEnded.notify_all();
    }
    return true;
}

// ---- settings and counts ------------------------------------------------------------

void TimerManager::setUseWindowsMessageQueue(bool value) {
    if (hasInstance() && value != useWindowsMessageQueue.load()) {
        VAssertDoAssertion(u"TimerManager::setUseWindowsMessageQueue", __LINE__, "false");
        return;
    }
    useWindowsMessageQueue.store(value);
}

bool TimerManager::getUseWindowsMessageQueue() { return useWindowsMessageQueue.load(); }

void TimerManager::setClock(std::shared_ptr<TimerClock> clock) {
    if (hasInstance()) {
        VAssertDoAssertion(u"TimerManager::setClock", __LINE__, "false");
        return;
    }
    ConfiguredClock& configured = configuredClock();
    std::lock_guard<std::mutex> guard(configured.mutex);
    configured.clock = std::move(clock);
}

std::size_t TimerManager::getPendingCount() const {
    std::lock_guard<std::mutex> guard(m_timersMutex);
    return m_timers.size() + m_exactTimers.size();
}

std::size_t TimerManager::getDueCount() const {
    std::lock_guard<std::mutex> guard(m_expiredMutex);
    return m_expiredList.size();
}
