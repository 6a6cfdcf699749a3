#pragma once

#include <memory>
#include <vector>

#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/VParam/Lists/PaddedArrayParamWrapper.h"

class ArrayParam;

// Shows an array parameter as rows that either show an element or are empty padding rows
// for the user to fill: padded up to the array's maximum size, or growing one padding row
// at a time as the last row is filled (incremental). Item i is the row wrapper, owned by
// the model. The array is owned elsewhere and must outlive the model.
//
// Rows and elements stay aligned (row i shows element i) while the rows that hold values
// lead, in element order, with padding rows after them. Where padding rows lie between rows
// that hold values, a row inserted takes the element after those shown by the rows above
// it, and every row keeps showing the element it showed before.
class PaddedArrayParamListModel : public ListModel {
public:
    // Rows for the array's elements; with `padToMaximum` and not `incremental`, padding rows
    // after them up to the array's maximum size. No listener is told.
    PaddedArrayParamListModel(ArrayParam& array, bool incremental, bool padToMaximum);
    PaddedArrayParamListModel(const PaddedArrayParamListModel&) = delete;
    PaddedArrayParamListModel& operator=(const PaddedArrayParamListModel&) = delete;
    ~PaddedArrayParamListModel() override;

    // ListModel: the wrapper of the row, or null (reported) for a position outside.
    void* getElementAt(int index) const override;
    int getSize() const override { return static_cast<int>(m_rows.size()); }

    // The wrapper of the row, or null (reported) for a position outside.
    PaddedArrayParamWrapper* getWrapperAt(int index);
    const PaddedArrayParamWrapper* getWrapperAt(int index) const;
    ArrayParam& getArrayParam() { return m_array; }
    const ArrayParam& getArrayParam() const { return m_array; }
    bool isIncremental() const { return m_incremental; }

    // Clears every row that holds a value, first to last.
    void clear();
    // Inserts a row with a new element at `position` (-1: after the last row); false when the
    // rows already reach the array's maximum size or the position lies outside 0 to the
    // number of rows. With `notify` the listeners hear of the inserted row.
    bool insertAt(int position, bool notify);
    // Removes the row at `position` and erases its element; the listeners hear of it with
    // the wrapper still alive. False for a position outside the rows, or when the array
    // refuses the erase (its minimum size), which leaves the row in place.
    bool removeAtIndex(int position);

protected:
    friend class PaddedArrayParamWrapper;

    // Element `elementIndex` left the array: rows of later elements move down one.
    void itemCleared(int elementIndex);
    // In an incremental model whose rows are below the array's maximum, filling the last row
    // appends a padding row (not told); true when it did.
    bool ensureIncremental(const PaddedArrayParamWrapper& wrapper);

private:
    using Row = std::unique_ptr<PaddedArrayParamWrapper>;

    Row makeRow(int elementIndex);
    PaddedArrayParamWrapper* rowAt(int index, const char16_t* function) const;
    // The number of rows above `position` that hold values.
    int countValuesAbove(int position) const;
    void notifyRowAppended();

    ArrayParam& m_array;
    std::vector<Row> m_rows;
    bool m_incremental;
};
