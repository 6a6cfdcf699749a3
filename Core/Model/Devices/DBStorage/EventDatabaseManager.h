#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <memory>

class SparseStringMapper;
class StringMapper;

// The event database of the program, one per process. Event classes name the table an
// event was read into (its source) by the table type's value, shown through the table
// type mapper; the table types fill it as they are registered.
class EventDatabaseManager : public VSingleton<EventDatabaseManager> {
    friend class VSingleton<EventDatabaseManager>;

public:
    using VSingleton<EventDatabaseManager>::destroy;

    // The mapper of the table types' values to their names.
    const StringMapper& getTableTypeMapper() const;

private:
    EventDatabaseManager();
    ~EventDatabaseManager() override;

    std::unique_ptr<SparseStringMapper> m_pTableTypeMapper;
};
