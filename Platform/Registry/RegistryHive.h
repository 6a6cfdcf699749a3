#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Registry/RegistryTypes.h"

namespace orv::registry {

struct HiveContents;

// Who may read a hive file that this process creates.
enum class HiveAccess {
    OwnerOnly,       // a per-user hive: 0600
    WorldReadable,   // the machine-wide hive: written by root, read by everyone (0644)
};

// One registry hive kept in one file. Several processes share a hive, so:
// - a reader takes the file as it is (writers replace it whole by rename, so a reader
//   always sees one complete version) and reloads it when it changed since the last look;
// - a writer holds an exclusive flock on "<file>.lock" while it reads the newest version,
//   changes it, writes it to a temporary file in the same folder, syncs it and renames it
//   over the old one. A failed save leaves the old file untouched and reports false.
// A hive file that cannot be parsed reads as empty; the first write keeps it aside as
// "<file>.unreadable" rather than overwriting it.
//
// Key paths use "\\" between levels; paths and value names compare without case.
class RegistryHive {
public:
    RegistryHive(std::filesystem::path file, HiveAccess access);
    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    const std::filesystem::path& file() const { return m_file; }

    bool keyExists(std::u16string_view keyPath) const;
    std::optional<RegistryValue> readValue(std::u16string_view keyPath, std::u16string_view name) const;
    // Direct sub-keys (their last level, case kept) and the values of a key; empty when
    // the key does not exist.
    std::vector<InternationalString> subKeyNames(std::u16string_view keyPath) const;
    std::vector<RegistryNamedValue> values(std::u16string_view keyPath) const;

    // Sets a value, creating the key path when missing. A name or data beyond the file
    // format's limits is refused.
    bool writeValue(std::u16string_view keyPath, std::u16string_view name, const RegistryValue& value);
    bool createKey(std::u16string_view keyPath);
    // False when there was nothing to delete.
    bool deleteValue(std::u16string_view keyPath, std::u16string_view name);
    // Deletes a key with everything below it; the hive's root key cannot be deleted.
    bool deleteKey(std::u16string_view keyPath);

private:
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    using Edit = std::function<bool(HiveContents&)>;

    std::shared_ptr<const HiveContents> snapshot() const;
    bool modify(const Edit& edit);
    bool save(const HiveContents& contents) const;

    std::filesystem::path m_file;
    HiveAccess m_access;
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<const HiveContents> m_cached;
    mutable FileStamp m_stamp;
};

}  // namespace orv::registry
