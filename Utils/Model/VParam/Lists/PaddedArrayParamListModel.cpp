#include "Utils/Model/VParam/Lists/PaddedArrayParamListModel.h"

#include <algorithm>
#include <iterator>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"

PaddedArrayParamListModel::PaddedArrayParamListModel(ArrayParam& array, bool incremental, bool padToMaximum)
    : m_array(array), m_incremental(incremental) {
    const int count = m_array.getSize();
    // An array grown past its maximum elsewhere still gets a row for every element.
    const int rows =
        padToMaximum && !incremental ? std::max(count, m_array.getArrayParamInfo().getMaxSize()) : count;
    m_rows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        m_rows.push_back(makeRow(i < count ? i : -1));
    }
}

PaddedArrayParamListModel::~PaddedArrayParamListModel() = default;

PaddedArrayParamListModel::Row PaddedArrayParamListModel::makeRow(int elementIndex) {
    // The wrapper's constructor is for its model alone, so make_unique cannot reach it.
    return Row(new PaddedArrayParamWrapper(*this, elementIndex));
}

PaddedArrayParamWrapper* PaddedArrayParamListModel::rowAt(int index, const char16_t* function) const {
    if (index < 0 || index >= getSize()) {
        VAssertDoAssertion(function, __LINE__, "index >= 0 && index < getSize()");
        return nullptr;
    }
    return m_rows[static_cast<std::size_t>(index)].get();
}

void* PaddedArrayParamListModel::getElementAt(int index) const {
    return rowAt(index, u"PaddedArrayParamListModel::getElementAt");
}

PaddedArrayParamWrapper* PaddedArrayParamListModel::getWrapperAt(int index) {
    return rowAt(index, u"PaddedArrayParamListModel::getWrapperAt");
}

const PaddedArrayParamWrapper* PaddedArrayParamListModel::getWrapperAt(int index) const {
    return rowAt(index, u"PaddedArrayParamListModel::getWrapperAt");
}

void PaddedArrayParamListModel::clear() {
    // By position: a listener told of one cleared row may change the rows.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->hasValue()) {
            m_rows[i]->clearValue();
        }
    }
}

int PaddedArrayParamListModel::countValuesAbove(int position) const {
    const auto end = m_rows.begin() + position;
    return static_cast<int>(
        std::count_if(m_rows.begin(), end, [](const Row& row) { return row->hasValue(); }));
}

bool PaddedArrayParamListModel::insertAt(int position, bool notify) {
    if (position == -1) {
        position = getSize();
    }
    if (getSize() >= m_array.getArrayParamInfo().getMaxSize()) {
        return false;
    }
    if (position < 0 || position > getSize()) {
        VAssertDoAssertion(u"PaddedArrayParamListModel::insertAt", __LINE__,
                           "position >= 0 && position <= getSize()");
        return false;
    }
    // While rows and elements are aligned this is the position itself; otherwise it keeps
    // the elements in the order of the rows that show them.
    const int elementIndex = countValuesAbove(position);
    const int sizeBefore = m_array.getSize();
    m_array.insertBefore(elementIndex);
    if (m_array.getSize() == sizeBefore) {
        return false;
    }
    // Every row keeps its element, which moved up one if it stood at or after the new one.
    for (const Row& row : m_rows) {
        if (row->getIndex() >= elementIndex) {
            row->setIndex(row->getIndex() + 1);
        }
    }
    m_rows.insert(m_rows.begin() + position, makeRow(elementIndex));
    if (notify) {
        notifyItemInserted(position);
    }
    return true;
}

bool PaddedArrayParamListModel::removeAtIndex(int position) {
    if (position < 0 || position >= getSize()) {
        return false;
    }
    const int elementIndex = m_rows[static_cast<std::size_t>(position)]->getIndex();
    if (elementIndex != -1) {
        const int sizeBefore = m_array.getSize();
        m_array.erase(elementIndex);  // the element handed back is destroyed here
        // A null result does not tell a refusal from an erased empty entry; the size does.
        if (m_array.getSize() == sizeBefore) {
            return false;
        }
    }
    Row removed = std::move(m_rows[static_cast<std::size_t>(position)]);
    m_rows.erase(m_rows.begin() + position);
    if (elementIndex != -1) {
        itemCleared(elementIndex);
    }
    // Its element is gone: a listener reading the removed row must not find another one.
    removed->setIndex(-1);
    // Told with the wrapper still alive; it goes when `removed` does.
    notifyItemRemoved(position, removed.get());
    return true;
}

void PaddedArrayParamListModel::itemCleared(int elementIndex) {
    for (const Row& row : m_rows) {
        if (row->getIndex() > elementIndex) {
            row->decrementIndex();
        }
    }
}

bool PaddedArrayParamListModel::ensureIncremental(const PaddedArrayParamWrapper& wrapper) {
    if (!m_incremental || m_rows.empty() || m_rows.back().get() != &wrapper ||
        getSize() >= m_array.getArrayParamInfo().getMaxSize()) {
        return false;
    }
    m_rows.push_back(makeRow(-1));
    return true;
}

void PaddedArrayParamListModel::notifyRowAppended() {
    notifyItemInserted(getSize() - 1);
}
