#include "Utils/Model/VParam/Lists/PaddedArrayParamWrapper.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Lists/PaddedArrayParamListModel.h"

namespace {
constexpr const char* kIndexInvariant =
    "m_index == -1 || (m_index >= 0 && m_index < m_arrayModel.getArrayParam().getParamCount())";
}  // namespace

PaddedArrayParamWrapper::PaddedArrayParamWrapper(PaddedArrayParamListModel& arrayModel, int index)
    : m_arrayModel(arrayModel), m_index(index) {
    if (!isValidIndex(index)) {
        VAssertDoAssertion(u"PaddedArrayParamWrapper::PaddedArrayParamWrapper", __LINE__, kIndexInvariant);
        // A row pointing past the array would hand out a dangling element later.
        m_index = -1;
    }
}

bool PaddedArrayParamWrapper::isValidIndex(int index) const {
    return index == -1 || (index >= 0 && index < m_arrayModel.getArrayParam().getSize());
}

AbstractParam* PaddedArrayParamWrapper::getValue() {
    return hasValue() ? m_arrayModel.getArrayParam()[m_index] : nullptr;
}

const AbstractParam* PaddedArrayParamWrapper::getValue() const {
    return hasValue() ? m_arrayModel.getArrayParam()[m_index] : nullptr;
}

void PaddedArrayParamWrapper::setIndex(int index) {
    if (!isValidIndex(index)) {
        VAssertDoAssertion(u"PaddedArrayParamWrapper::setIndex", __LINE__, kIndexInvariant);
        return;
    }
    m_index = index;
}

void PaddedArrayParamWrapper::decrementIndex() {
    if (m_index <= 0) {
        VAssertDoAssertion(u"PaddedArrayParamWrapper::decrementIndex", __LINE__, "false");
        return;
    }
    --m_index;
}

void PaddedArrayParamWrapper::clearValue() {
    if (!hasValue()) {
        VAssertDoAssertion(u"PaddedArrayParamWrapper::clearValue", __LINE__, "false");
        return;
    }
    ArrayParam& array = m_arrayModel.getArrayParam();
    const int sizeBefore = array.getSize();
    array.erase(m_index);  // the element handed back is destroyed here
    // A null result does not tell a refusal from an erased empty entry; the size does.
    if (array.getSize() == sizeBefore) {
        return;
    }
    const int erasedIndex = m_index;
    m_index = -1;
    m_arrayModel.itemCleared(erasedIndex);
    m_arrayModel.notifyItemChanged(this);
}

void PaddedArrayParamWrapper::createValue(bool notify) {
    if (hasValue()) {
        VAssertDoAssertion(u"PaddedArrayParamWrapper::createValue", __LINE__, "false");
        return;
    }
    ArrayParam& array = m_arrayModel.getArrayParam();
    const int newIndex = array.getSize();
    array.add();
    if (array.getSize() == newIndex) {
        return;
    }
    m_index = newIndex;
    // A listener told of this row may remove it, and this wrapper with it: the model is
    // reached through a copy of the reference from then on.
    PaddedArrayParamListModel& model = m_arrayModel;
    const bool appendedRow = model.ensureIncremental(*this);
    if (notify) {
        notifyInsertion();
        if (appendedRow) {
            model.notifyRowAppended();
        }
    }
}

bool PaddedArrayParamWrapper::ensureValue(bool notify) {
    if (hasValue()) {
        return false;
    }
    createValue(notify);
    return true;
}

void PaddedArrayParamWrapper::notifyInsertion() {
    m_arrayModel.notifyItemChanged(this);
}
