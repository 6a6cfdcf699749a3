#include "Utils/Model/Lists/ListPipeElement.h"

#include "Utils/Model/Base/VAssert.h"

#include <vector>

ListPipeElement::~ListPipeElement() {
    if (m_pData != nullptr) {
        VAssertDoAssertion(u"ListPipeElement::~ListPipeElement", __LINE__, "m_pData == NULL");
        m_pData->removeListModelListener(*this);
    }
}

ListPipeElement::ListPipeElement(const ListPipeElement& other) : ListModel(other), ListModelListener(other) {}

ListPipeElement& ListPipeElement::operator=(const ListPipeElement& other) {
    ListModel::operator=(other);
    ListModelListener::operator=(other);
    return *this;
}

void ListPipeElement::setListModel(ListModel& source) {
    if (m_pData == &source) {
        return;
    }
    clearListModel();
    m_pData = &source;
    source.addListModelListener(*this);
    onChangeModel();
}

void ListPipeElement::clearListModel() {
    if (m_pData == nullptr) {
        return;
    }
    onClearModel();
    m_pData->removeListModelListener(*this);
    m_pData = nullptr;
}

void ListPipeElement::modelChanged(const ListModel& /*model*/) { onChangeModel(); }

void ListPipeElement::notifyChangeAllItems() {
    std::vector<void*> items;
    if (m_pData == nullptr) {
        VAssertDoAssertion(u"ListPipeElement::notifyChangeAllItems", __LINE__, "m_pData != NULL");
    } else {
        const int size = getSize();
        items.reserve(static_cast<std::size_t>(size > 0 ? size : 0));
        for (int index = 0; index < size; ++index) {
            items.push_back(getElementAt(index));
        }
    }
    notifyItemsChanged(items);
}
