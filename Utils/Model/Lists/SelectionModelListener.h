#pragma once

class SelectionModel;

// Told by a selection model that what is selected changed. A listener and a model never
// own each other: a listener unregisters before either is destroyed.
class SelectionModelListener {
public:
    SelectionModelListener() = default;
    // A copy is a new listener: it is registered nowhere, whatever the original is.
    SelectionModelListener(const SelectionModelListener&) {}
    SelectionModelListener& operator=(const SelectionModelListener&) { return *this; }
    virtual ~SelectionModelListener() = default;

    // The model is being destroyed while this listener is still registered; drop any
    // reference to it. The model must not be used beyond reading its address.
    virtual void onSelectionModelDestroyed(const SelectionModel& /*model*/) {}
    // The selection changed, or the selected element's own contents did.
    virtual void selectionChanged(const SelectionModel& model) = 0;
};
