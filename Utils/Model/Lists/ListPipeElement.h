#pragma once

#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/Lists/ListModelListener.h"

// A list model that presents a view of a source list model and listens to it: filters,
// sorters and grids chain as pipe elements. A source tells its pipe elements of a change
// before its other listeners (see ListModel::addListModelListener), so a view listening
// to both a source and a stage built on it finds the stage already updated.
class ListPipeElement : public ListModel, public ListModelListener {
public:
    ~ListPipeElement() override = default;

protected:
    ListPipeElement() = default;
    ListPipeElement(const ListPipeElement& other) = default;
    ListPipeElement& operator=(const ListPipeElement& other) = default;
};
