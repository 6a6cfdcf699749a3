#pragma once

class AbstractParam;
class PaddedArrayParamListModel;

// One row of a PaddedArrayParamListModel: either it shows an element of the model's array
// (by its index there) or it is an empty padding row that the user may fill. Rows are made
// and owned by their model only.
class PaddedArrayParamWrapper {
public:
    PaddedArrayParamWrapper(const PaddedArrayParamWrapper&) = delete;
    PaddedArrayParamWrapper& operator=(const PaddedArrayParamWrapper&) = delete;
    ~PaddedArrayParamWrapper() = default;

    bool hasValue() const { return m_index != -1; }
    // The element the row shows, or null for a padding row.
    AbstractParam* getValue();
    const AbstractParam* getValue() const;

    // Points the row at another element (or -1: padding). An index outside the array is
    // reported and changes nothing.
    void setIndex(int index);

    // Erases the row's element from the array and makes the row a padding row; the rows of
    // later elements follow, and the listeners hear that this row changed. A padding row is
    // reported; an erase the array refuses (its minimum size) leaves the row as it was.
    void clearValue();
    // Fills a padding row with a new element appended to the array; an incremental model
    // may then grow a padding row after it. With `notify` the listeners hear that this row
    // changed and of the appended row. A row that already holds a value is reported.
    void createValue(bool notify);
    // createValue unless the row already holds a value; true when it made one.
    bool ensureValue(bool notify);
    // Tells the model's listeners that this row changed.
    void notifyInsertion();

protected:
    friend class PaddedArrayParamListModel;

    // An index outside the array is reported and the row becomes a padding row.
    PaddedArrayParamWrapper(PaddedArrayParamListModel& arrayModel, int index);

    int getIndex() const { return m_index; }
    // One element before this row's element left the array. A padding row or one showing
    // element 0 is reported and keeps its index.
    void decrementIndex();

private:
    bool isValidIndex(int index) const;

    PaddedArrayParamListModel& m_arrayModel;
    int m_index;
};
