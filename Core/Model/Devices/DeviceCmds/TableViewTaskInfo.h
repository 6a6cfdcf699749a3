#pragma once

#include "Core/Model/Devices/DeviceCmds/BaseTaskInfo.h"

// A command that opens a table view of the element (a family's wiring order, for one):
// besides its name it carries the string of the view's title.
class TableViewTaskInfo : public BaseTaskInfo {
public:
    unsigned getStyleStringId() const { return m_styleStringId; }

protected:
    TableViewTaskInfo(unsigned id, unsigned nameStringId, unsigned styleStringId,
                      AccessLevels::AccessLevel requiredLevel, int commandGroup)
        : BaseTaskInfo(id, nameStringId, requiredLevel, commandGroup), m_styleStringId(styleStringId) {}
    TableViewTaskInfo(const TableViewTaskInfo& other) = default;

private:
    unsigned m_styleStringId;
};
