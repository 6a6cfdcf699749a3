#include "Core/Model/Devices/DBStorage/EventDatabaseManager.h"

#include "Utils/Model/VParam/Enum/SparseStringMapper.h"

EventDatabaseManager::EventDatabaseManager() : m_pTableTypeMapper(std::make_unique<SparseStringMapper>()) {}

EventDatabaseManager::~EventDatabaseManager() = default;

const StringMapper& EventDatabaseManager::getTableTypeMapper() const { return *m_pTableTypeMapper; }
