#pragma once

#include "Utils/Model/CoreUtils/Timers/Timer.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class TimerListener;

// Pending timers of one time base, sorted by expiry; timers with the same expiry stay in
// the order in which they were added. The due timers are always a prefix.
template <class Key>
class TimerQueue {
public:
    struct Entry {
        Key expiry;
        std::uint64_t sequence;  // order of adding, across both queues of the manager
        std::unique_ptr<Timer> timer;
    };

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    const Entry& front() const { return m_entries.front(); }

    // Inserts behind every timer with the same expiry (bisection); true when the timer went
    // to the front, that is when the earliest expiry changed.
    bool insert(Key expiry, std::uint64_t sequence, std::unique_ptr<Timer> timer) {
        const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), expiry,
                                         [](const Key& key, const Entry& entry) { return key < entry.expiry; });
        const bool atFront = at == m_entries.begin();
        m_entries.insert(at, Entry{expiry, sequence, std::move(timer)});
        return atFront;
    }

    // Moves the timers whose expiry has been reached to the end of `due`, front first.
    void takeDue(const Key& now, std::vector<Entry>& due) {
        const auto end = std::find_if(m_entries.begin(), m_entries.end(),
                                      [&now](const Entry& entry) { return now < entry.expiry; });
        std::move(m_entries.begin(), end, std::back_inserter(due));
        m_entries.erase(m_entries.begin(), end);
    }

    // The first timer with the id, searched from the front, or null.
    Timer* find(int id, bool& atFront) {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [id](const Entry& entry) { return entry.timer->getId() == id; });
        atFront = found == m_entries.begin();
        return found == m_entries.end() ? nullptr : found->timer.get();
    }

    // Takes out every timer that matches, in one pass; true when the front was among them.
    template <class Predicate>
    bool takeIf(Predicate matches, std::vector<std::unique_ptr<Timer>>& taken) {
        const bool frontTaken = !m_entries.empty() && matches(*m_entries.front().timer);
        std::size_t count = 0;
        for (Entry& entry : m_entries) {
            if (matches(*entry.timer)) {
                taken.push_back(std::move(entry.timer));
                ++count;
            }
        }
        if (count != 0) {
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                           [](const Entry& entry) { return entry.timer == nullptr; }),
                            m_entries.end());
        }
        return frontTaken;
    }

    bool containsId(int id) const {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [id](const Entry& entry) { return entry.timer->getId() == id; });
    }

    void clear(std::vector<std::unique_ptr<Timer>>& taken) {
        takeIf([](const Timer&) { return true; }, taken);
    }

private:
    std::deque<Entry> m_entries;
};
