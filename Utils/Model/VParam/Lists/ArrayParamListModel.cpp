#include "Utils/Model/VParam/Lists/ArrayParamListModel.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "Utils/Model/Base/VAssert.h"

namespace {

// The elements as list items, in the same order.
std::vector<void*> itemsOf(const ArrayParam::ElementList& elements) {
    std::vector<void*> items;
    items.reserve(elements.size());
    std::transform(elements.begin(), elements.end(), std::back_inserter(items),
                   [](const ArrayParam::Element& element) { return static_cast<void*>(element.get()); });
    return items;
}

}  // namespace

ArrayParamListModel::ArrayParamListModel(ArrayParam& array) : m_array(array) {}

ArrayParamListModel::ArrayParamListModel(const ArrayParamListModel& other)
    : ListModel(other), m_array(other.m_array) {}

ArrayParamListModel::ArrayParamListModel(ArrayParamListModel&& other)
    : ListModel(other), m_array(other.m_array) {}

ArrayParamListModel::~ArrayParamListModel() = default;

AbstractParam* ArrayParamListModel::elementAt(int index, const char16_t* function) const {
    if (index < 0 || index >= m_array.getSize()) {
        VAssertDoAssertion(function, __LINE__, "false");
        return nullptr;
    }
    return m_array[index];
}

void* ArrayParamListModel::getElementAt(int index) const {
    return elementAt(index, u"ArrayParamListModel::getElementAt");
}

int ArrayParamListModel::getSize() const {
    return m_array.getSize();
}

const AbstractParam* ArrayParamListModel::getParamAt(int index) const {
    return elementAt(index, u"ArrayParamListModel::getParamAt");
}

AbstractParam* ArrayParamListModel::getEditableParamAt(int index) {
    return elementAt(index, u"ArrayParamListModel::getEditableParamAt");
}

void ArrayParamListModel::setArraySize(int count, ParamObjectFactory* factory) {
    const int oldSize = m_array.getSize();
    if (count == oldSize) {
        VAssertDoAssertion(u"ArrayParamListModel::setArraySize", __LINE__, "false");
        return;
    }
    ArrayParam::ElementList removed;
    m_array.setSize(count, factory, removed);
    // The array may have refused the size without raising (a negative one): the report
    // follows what it did, not what was asked.
    const int newSize = m_array.getSize();
    if (newSize > oldSize) {
        notifyItemsInserted(generateRamp(oldSize, newSize - oldSize));
    } else if (!removed.empty()) {
        notifyItemsRemoved(generateRamp(newSize, static_cast<int>(removed.size())), itemsOf(removed));
    }
}

void ArrayParamListModel::erase(const std::vector<int>& indices) {
    if (indices.empty()) {
        return;
    }
    // Repeated or unordered positions would erase elements nobody named.
    if (std::adjacent_find(indices.begin(), indices.end(), std::greater_equal<int>()) != indices.end()) {
        VAssertDoAssertion(u"ArrayParamListModel::erase", __LINE__, "false");
        return;
    }
    std::vector<int> erasedIndices;
    ArrayParam::ElementList erased;
    // From the last position down, so that each position still names its own element.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        const int sizeBefore = m_array.getSize();
        ArrayParam::Element element = m_array.erase(*it);
        // A null result does not tell a refusal from an erased empty entry; the size does.
        if (m_array.getSize() != sizeBefore) {
            erasedIndices.push_back(*it);
            erased.push_back(std::move(element));
        }
    }
    if (erased.empty()) {
        return;
    }
    std::reverse(erasedIndices.begin(), erasedIndices.end());
    std::reverse(erased.begin(), erased.end());
    notifyItemsRemoved(erasedIndices, itemsOf(erased));
}
