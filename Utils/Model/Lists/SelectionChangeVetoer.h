#pragma once

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/ListenerIterator.h"

#include <algorithm>
#include <vector>

// Lets another party refuse a change of a view's selection. The selection models do not
// consult vetoers: a view asks its vetoers before it changes its selection.
class SelectionChangeVetoer {
public:
    SelectionChangeVetoer() = default;
    SelectionChangeVetoer(const SelectionChangeVetoer&) = default;
    SelectionChangeVetoer& operator=(const SelectionChangeVetoer&) = default;
    virtual ~SelectionChangeVetoer() = default;

    // False refuses the change from one selected element to another (either may be null).
    virtual bool canSelectionChange(const void* pFrom, const void* pTo) = 0;
};

// The vetoers a view asks, in order of registration; the first refusal ends the round.
// Vetoers are not owned. A vetoer may unregister itself (or another) while it is asked:
// one removed is not asked after its removal, one added is asked from the next round.
class SelectionChangeVetoers {
public:
    void add(SelectionChangeVetoer& vetoer) { m_vetoers.push_back(&vetoer); }

    // Unregisters the first occurrence; an unregistered vetoer is reported.
    void remove(SelectionChangeVetoer& vetoer) {
        const auto it = std::find(m_vetoers.begin(), m_vetoers.end(), &vetoer);
        if (it == m_vetoers.end()) {
            VAssertDoAssertion(u"SelectionChangeVetoers::remove", __LINE__, "it != m_vetoers.end()");
            return;
        }
        m_vetoers.erase(it);
    }

    bool isEmpty() const { return m_vetoers.empty(); }

    // Whether every vetoer allows the change; with none registered it is allowed.
    bool canSelectionChange(const void* pFrom, const void* pTo) {
        ListenerIterator<SelectionChangeVetoer> vetoers(m_vetoers);
        while (vetoers.hasMore()) {
            if (!vetoers.getNext()->canSelectionChange(pFrom, pTo)) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<SelectionChangeVetoer*> m_vetoers;
};
