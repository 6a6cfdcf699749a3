#pragma once

#include "Utils/Model/Lists/SelectionModel.h"

#include <vector>

// An ordered selection (entries may repeat) that can be switched between multiple and
// single selection; a grid's cell selection derives from it. With multiple selection off
// it never holds more than one entry.
class GeneralSelectionModel : public SelectionModel {
public:
    using Selection = std::vector<const void*>;

    GeneralSelectionModel() = default;

    // A null element clears the selection. Selecting the one element already selected
    // alone changes nothing and returns false.
    bool setSelection(const void* pElement, bool notify) override;
    bool clearSelection(bool notify) override;
    // The first entry, or null.
    const void* getSelection() const override;
    bool isElementSelected(const void* pElement) const override;

    // Replaces the selection and notifies, unless it equals the current one. With
    // multiple selection off only the first entry is taken.
    void setSelection(const Selection& selection);
    // With multiple selection off, the first entry alone (none when count < 1). A null
    // array or a negative count is reported and taken as empty.
    void setSelection(const void* const* elements, int count);

    // Appends every entry; with multiple selection off only the first, and only to an
    // empty selection. Notifies once if anything was appended.
    void addToSelection(Selection elements);
    void addToSelection(const void* const* elements, int count);

    // Removes the first occurrence of each entry; notifies once if anything was removed.
    void removeFromSelection(const Selection& elements);
    void removeFromSelection(const void* const* elements, int count);

    // Switching multiple selection off keeps only the first entry (and notifies if others
    // went).
    void setAllowMultipleSelection(bool allow);
    bool isAllowMultipleSelection() const { return m_allowMultipleSelection; }

    const Selection& getCompleteSelection() const { return m_selection; }
    // Same length and equal entries in the same order.
    bool operator==(const Selection& selection) const { return m_selection == selection; }

private:
    // The array's entries; a null array with a positive count or a negative count is
    // reported with the given expression and gives an empty sequence.
    static Selection toSelection(const void* const* elements, int count, const char16_t* function,
                                 const char* expression);

    bool m_allowMultipleSelection = true;
    Selection m_selection;
};
