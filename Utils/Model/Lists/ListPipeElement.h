#pragma once

#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/Lists/ListModelListener.h"

// A list model that presents a view of a source list model and listens to it: filters,
// sorters and grids chain as pipe elements. A source tells its pipe elements of a change
// before its other listeners (see ListModel::addListModelListener), so a view listening
// to both a source and a stage built on it finds the stage already updated.
//
// The source is not owned; the element must be detached (clearListModel) before either
// side dies.
class ListPipeElement : public ListModel, public ListModelListener {
public:
    // An element still attached is reported and unregisters from its source, so that the
    // source is not left calling a dead listener.
    ~ListPipeElement() override;

    // Attaches to source (leaving the previous one first); nothing if it already is the source.
    void setListModel(ListModel& source);
    // Detaches; nothing when detached.
    void clearListModel();
    ListModel* getListModel() const { return m_pData; }

    // A reset of the source is taken as a new source.
    void modelChanged(const ListModel& model) override;

protected:
    ListPipeElement() = default;
    // A copy is detached: registrations are not copied.
    ListPipeElement(const ListPipeElement& other);
    ListPipeElement& operator=(const ListPipeElement& other);

    // Called after attaching and when the source reports a reset.
    virtual void onChangeModel() {}
    // Called while detaching, with the source still attached.
    virtual void onClearModel() {}

    // Reports every element of this model as changed (an empty list when detached).
    void notifyChangeAllItems();

private:
    ListModel* m_pData = nullptr;
};
