#include "Utils/Model/Database/DatabaseSqlite/SettingsDatabase.h"

#include <sqlite3.h>

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const InternationalString& path) {
    sqlite3* handle = nullptr;
    const int result =
        sqlite3_open_v2(path.toUtf8().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        const InternationalString reason = InternationalString::fromUtf8(
            handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        sqlite3_close(handle);
        ORV_THROW(SettingsDatabaseException(u"Unable to open " + path + u": " + reason));
    }
    return std::unique_ptr<SettingsDatabase>(new SettingsDatabase(handle, path));
}

SettingsDatabase::~SettingsDatabase() { sqlite3_close(m_handle); }

void SettingsDatabase::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const InternationalString reason = InternationalString::fromUtf8(error != nullptr ? error : "unknown error");
        sqlite3_free(error);
        ORV_THROW(SettingsDatabaseException(u"Statement failed in " + m_path + u": " + reason));
    }
}
