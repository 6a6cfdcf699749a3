#include "Utils/Model/Lists/KeyPred.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <cstddef>

KeyPred::KeyPred(unsigned numberKeys) : m_keyCount(numberKeys) {
    if (numberKeys == 0) {
        VAssertDoAssertion(u"KeyPred::KeyPred", __LINE__, "numberKeys > 0");
    }
}

int KeyPred::compare(const void* lhs, const void* rhs) const {
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const bool ascending = m_isAscending[i];
        const int result = m_keys[i]->compare(lhs, rhs, ascending);
        if (result != 0) {
            // Negating INT_MIN would overflow; only the sign matters.
            return ascending ? result : (result < 0 ? 1 : -1);
        }
    }
    return 0;
}

void KeyPred::setKey(const VComparator& key, int direction) {
    if (!m_keys.empty() && m_keys.front() == &key) {
        switch (direction) {
        case Ascending: m_isAscending.front() = true; break;
        case Descending: m_isAscending.front() = false; break;
        case Reverse: m_isAscending.front() = !m_isAscending.front(); break;
        default: break;
        }
        notifyPredChanged();
        return;
    }
    const auto found = std::find(m_keys.begin(), m_keys.end(), &key);
    if (found != m_keys.end()) {
        const auto position = found - m_keys.begin();
        m_keys.erase(found);
        m_isAscending.erase(m_isAscending.begin() + position);
    }
    if (m_keys.size() >= m_keyCount && !m_keys.empty()) {
        m_keys.pop_back();
        m_isAscending.pop_back();
    }
    // A predicate without room for any key keeps none.
    if (m_keyCount > 0) {
        m_keys.insert(m_keys.begin(), &key);
        m_isAscending.insert(m_isAscending.begin(), direction != Descending);
    }
    notifyPredChanged();
}

void KeyPred::setKey(const VComparator& key, bool ascending) { setKey(key, ascending ? Ascending : Descending); }

void KeyPred::clearKeys() {
    m_keys.clear();
    m_isAscending.clear();
    notifyPredChanged();
}

void KeyPred::setKeyCount(int count) {
    if (count == static_cast<int>(m_keyCount)) {
        return;
    }
    if (count < 1) {
        VAssertDoAssertion(u"KeyPred::setKeyCount", __LINE__, "keyCount > 0");
    }
    m_keyCount = static_cast<unsigned>(std::max(count, 0));
    if (m_keys.size() > m_keyCount) {
        m_keys.resize(m_keyCount);
        m_isAscending.resize(m_keyCount);
        notifyPredChanged();
    }
}
