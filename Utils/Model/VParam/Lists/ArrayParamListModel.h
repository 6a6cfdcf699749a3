#pragma once

#include <vector>

#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"

class ParamObjectFactory;

// Shows an array parameter one to one: item i is element i of the array. The array is
// owned elsewhere and must outlive the model; a copy shows the same array.
//
// The model resizes the array and erases its elements itself, so that its listeners hear
// of each change with the removed elements still alive: a view can still read what it is
// taking off the screen.
class ArrayParamListModel : public ListModel {
public:
    explicit ArrayParamListModel(ArrayParam& array);
    // Both share the array; as with every list model, no listener comes along.
    ArrayParamListModel(const ArrayParamListModel& other);
    ArrayParamListModel(ArrayParamListModel&& other);
    ArrayParamListModel& operator=(const ArrayParamListModel&) = delete;
    ArrayParamListModel& operator=(ArrayParamListModel&&) = delete;
    ~ArrayParamListModel() override;

    // ListModel: the element, or null (reported) for a position outside the array.
    void* getElementAt(int index) const override;
    int getSize() const override;

    // Element `index`, or null (reported) for a position outside the array.
    const AbstractParam* getParamAt(int index) const;
    AbstractParam* getEditableParamAt(int index);

    ArrayParam& getArrayParam() { return m_array; }
    const ArrayParam& getArrayParam() const { return m_array; }

    // Grows the array with new elements set up with `factory` (which may be null) and
    // reports them inserted, or shrinks it and reports the removed elements, destroying them
    // only afterwards. The current size is reported as a broken precondition and changes
    // nothing; a size outside the array's limits raises its IntegerRangeException before
    // anything changes.
    void setArraySize(int count, ParamObjectFactory* factory);

    // Erases the elements at these strictly ascending positions and reports them removed,
    // destroying them only afterwards. An erase the array refuses (its minimum size, a
    // position outside it) leaves that element in place and out of the report. A list that
    // does not strictly ascend is reported and erases nothing.
    void erase(const std::vector<int>& indices);

private:
    AbstractParam* elementAt(int index, const char16_t* function) const;

    ArrayParam& m_array;
};
