#pragma once

#include "Utils/Model/CoreUtils/Timers/Timer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TimerListener;

// Pending timers of one time base, ordered by expiry; timers with the same expiry stay in
// the order in which they were added (the sequence breaks ties). The due timers are always
// a prefix and leave in one step. Adding and removing by id take logarithmic time, so a
// process with thousands of pending time-outs can add and cancel them cheaply.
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
    Key frontExpiry() const { return m_entries.begin()->first.first; }

    // Inserts behind every timer with the same expiry; true when the timer went to the
    // front, that is when the earliest expiry changed.
    bool insert(Key expiry, std::uint64_t sequence, std::unique_ptr<Timer> timer) {
        const int id = timer->getId();
        const auto at = m_entries.emplace(Slot{expiry, sequence}, std::move(timer)).first;
        m_byId[id] = at;
        return at == m_entries.begin();
    }

    // Moves the timers whose expiry has been reached to the end of `due`, front first.
    void takeDue(const Key& now, std::vector<Entry>& due) {
        auto it = m_entries.begin();
        for (; it != m_entries.end() && !(now < it->first.first); ++it) {
            m_byId.erase(it->second->getId());
            due.push_back(Entry{it->first.first, it->first.second, std::move(it->second)});
        }
        m_entries.erase(m_entries.begin(), it);
    }

    // Takes out the timer with the id, or gives null; `wasFront` tells whether it was first.
    std::unique_ptr<Timer> take(int id, bool& wasFront) {
        wasFront = false;
        const auto found = m_byId.find(id);
        if (found == m_byId.end()) {
            return nullptr;
        }
        const auto at = found->second;
        wasFront = at == m_entries.begin();
        std::unique_ptr<Timer> timer = std::move(at->second);
        m_entries.erase(at);
        m_byId.erase(found);
        return timer;
    }

    // Takes out every timer that matches; true when the front was among them.
    template <class Predicate>
    bool takeIf(Predicate matches, std::vector<std::unique_ptr<Timer>>& taken) {
        bool frontTaken = false;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (matches(*it->second)) {
                frontTaken = frontTaken || it == m_entries.begin();
                m_byId.erase(it->second->getId());
                taken.push_back(std::move(it->second));
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        return frontTaken;
    }

    bool containsId(int id) const { return m_byId.count(id) != 0; }

    void clear(std::vector<std::unique_ptr<Timer>>& taken) {
        takeIf([](const Timer&) { return true; }, taken);
    }

private:
    using Slot = std::pair<Key, std::uint64_t>;
    using Entries = std::map<Slot, std::unique_ptr<Timer>>;

    Entries m_entries;
    std::unordered_map<int, typename Entries::iterator> m_byId;
};
