#pragma once

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The cursor of one delivery pass over a listener list. It walks a copy of the list taken
// when it is made, so a listener registered during the pass is not called in it, and it
// checks every entry of the copy against the live list before handing it out, so a
// listener removed during the pass (by itself or by another) is not called after its
// removal. The live list is not owned and must outlive the iterator; everything belongs
// to one thread.
template <class Listener>
class ListenerIterator {
public:
    using Sequence = std::vector<Listener*>;

    explicit ListenerIterator(const Sequence& liveListeners)
        : m_pLive(&liveListeners), m_snapshot(liveListeners) {}

    // Copies keep the snapshot and the position within it.
    ListenerIterator(const ListenerIterator&) = default;
    ListenerIterator& operator=(const ListenerIterator&) = default;
    ~ListenerIterator() = default;

    bool hasMore() {
        skipRemoved();
        return m_position < m_snapshot.size();
    }

    // The next listener still registered; null (after a report) when there is none.
    Listener* getNext() {
        if (!hasMore()) {
            VAssertDoAssertion(u"ListenerIterator::getNext", __LINE__, "hasMore()");
            return nullptr;
        }
        Listener* const pListener = m_snapshot[m_position];
        ++m_position;
        if (pListener == nullptr) {
            VAssertDoAssertion(u"ListenerIterator::getNext", __LINE__, "pListener != NULL");
        }
        skipRemoved();
        return pListener;
    }

private:
    bool isStillRegistered(const Listener* pListener) const {
        return std::find(m_pLive->begin(), m_pLive->end(), pListener) != m_pLive->end();
    }

    void skipRemoved() {
        while (m_position < m_snapshot.size() && !isStillRegistered(m_snapshot[m_position])) {
            ++m_position;
        }
    }

    const Sequence* m_pLive;
    Sequence m_snapshot;
    std::size_t m_position = 0;
};
