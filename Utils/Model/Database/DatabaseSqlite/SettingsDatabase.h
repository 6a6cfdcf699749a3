#pragma once

#include <memory>

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Base/InternationalString.h"

struct sqlite3;

// A settings database could not be opened or a statement failed.
class SettingsDatabaseException : public BaseException {
public:
    explicit SettingsDatabaseException(const InternationalString& text) : BaseException(text) {}
    SettingsDatabaseException(const SettingsDatabaseException&) = default;
    SettingsDatabaseException(SettingsDatabaseException&&) = default;
    SettingsDatabaseException& operator=(const SettingsDatabaseException&) = default;
    SettingsDatabaseException& operator=(SettingsDatabaseException&&) = default;
    ~SettingsDatabaseException() override = default;
    const char16_t* getExceptionName() const override { return u"SettingsDatabaseException"; }
};

// One open SQLite database beside the settings files; closed with the object. Its users
// keep their own tables in it; statements with values bind them (see getHandle).
class SettingsDatabase {
public:
    // Opens the file, creating it when missing; raises SettingsDatabaseException.
    static std::unique_ptr<SettingsDatabase> open(const InternationalString& path);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Runs statements without values or results (creating tables); raises on failure.
    void execute(const char* sql);
    sqlite3* getHandle() const { return m_handle; }
    const InternationalString& getPath() const { return m_path; }

private:
    SettingsDatabase(sqlite3* handle, InternationalString path) : m_handle(handle), m_path(std::move(path)) {}

    sqlite3* m_handle;
    InternationalString m_path;
};
