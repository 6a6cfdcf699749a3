#pragma once

#include "Utils/Model/Lists/SelectionModel.h"

// A selection of at most one element.
class SingleSelectionModel : public SelectionModel {
public:
    explicit SingleSelectionModel(const void* pSelected = nullptr) : m_pSelected(pSelected) {}

    bool setSelection(const void* pElement, bool notify) override;
    bool clearSelection(bool notify) override;
    const void* getSelection() const override { return m_pSelected; }
    bool isElementSelected(const void* pElement) const override { return pElement == m_pSelected; }

private:
    const void* m_pSelected;
};
