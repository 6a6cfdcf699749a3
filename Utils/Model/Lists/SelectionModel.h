#pragma once

#include "Utils/Model/Lists/SelectionModelListener.h"

#include <vector>

// What the user has selected in a view (rows of a grid, a node of a tree, ...), held as
// untyped element pointers apart from the list or tree that holds the elements, so that
// several views and controllers can share one selection and react to its changes.
//
// Listeners are told in order of registration through a ListenerIterator, so one may
// register or unregister listeners (itself included) from within selectionChanged: one
// added is told from the next change, one removed is not told after its removal.
// Misuse is reported through VAssertDoAssertion and the operation goes on. One thread.
class SelectionModel {
public:
    using Listeners = std::vector<SelectionModelListener*>;

    // Listeners still registered are logged (logger "SelectionModel") and each is told
    // through onSelectionModelDestroyed, so that it can drop its reference.
    virtual ~SelectionModel();

    // Selects the element (alone); returns whether the selection changed. The listeners
    // are told of a change only when notify is true.
    virtual bool setSelection(const void* pElement, bool notify) = 0;
    // Returns whether anything was selected.
    virtual bool clearSelection(bool notify) = 0;
    // The selected element, or the first of several, or null.
    virtual const void* getSelection() const = 0;
    virtual bool isElementSelected(const void* pElement) const = 0;
    // The selected element's own contents changed: the listeners are told, if anything
    // is selected.
    virtual void notifySelectedItemChanged();

    // No test for a repeated registration: a listener added twice is told twice.
    void addSelectionModelListener(SelectionModelListener& listener);
    // Unregisters the first occurrence; an unregistered listener is reported.
    void removeSelectionModelListener(SelectionModelListener& listener);

protected:
    SelectionModel() = default;
    // A copy or an assignment takes no listener along.
    SelectionModel(const SelectionModel&) {}
    SelectionModel& operator=(const SelectionModel&) { return *this; }

    // Tells each listener, in order of registration, selectionChanged with this model.
    void updateListeners();

private:
    Listeners m_listeners;
};
