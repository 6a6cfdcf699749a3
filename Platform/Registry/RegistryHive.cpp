#include "Platform/Registry/RegistryHive.h"
#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"

#include <ctime>
#include <system_error>

#include "Platform/Registry/HiveFormat.h"
#include "Platform/Registry/RegistryNames.h"

namespace orv::registry {

namespace {

constexpr long long kSettleNs = 2000000000LL;

using orv::posix::FileDescriptor;
using orv::posix::FileStatus;

struct LoadedFile {
    std::optional<FileStatus> status;  // none when the file could not be opened or described
    bool exists = false;
    bool readable = false;
    std::vector<std::uint8_t> bytes;
};

LoadedFile loadFile(const std::filesystem::path& file) {
    LoadedFile loaded;
    const FileDescriptor fd = orv::posix::openForReading(file.string());
    if (!fd.valid()) {
        return loaded;
    }
    loaded.exists = true;
    loaded.status = FileStatus::ofDescriptor(fd.get());
    if (!loaded.status || !loaded.status->isRegular()) {
        return loaded;
    }
    orv::posix::ReadResult read = orv::posix::readAll(fd.get());
    loaded.readable = read.ok();
    loaded.bytes = std::move(read.bytes);
    return loaded;
}

// A per-user hive is private; the machine-wide one is read by every user.
std::uint32_t permissionsFor(HiveAccess access) { return access == HiveAccess::OwnerOnly ? 0600 : 0644; }

const HiveKey* findKey(const HiveContents& contents, std::u16string_view keyPath) {
    auto found = contents.keys.find(foldCase(normaliseKeyPath(keyPath)));
    return found == contents.keys.end() ? nullptr : &found->second;
}

}  // namespace

RegistryHive::RegistryHive(std::filesystem::path file, HiveAccess access)
    : m_file(std::move(file)), m_access(access) {}

RegistryHive::~RegistryHive() = default;

std::shared_ptr<const HiveContents> RegistryHive::snapshot() const {
    const auto stampOf = [](const FileStatus& status) {
        return FileStamp{true, static_cast<dev_t>(status.device()), static_cast<ino_t>(status.inode()),
                         static_cast<off_t>(status.size()), static_cast<long long>(status.modifiedNs())};
    };
    std::lock_guard lock(m_mutex);
    FileStamp now;
    if (const std::optional<FileStatus> status = FileStatus::of(m_file.string())) {
        now = stampOf(*status);
    }
    // A file replaced within the file system's time-stamp granularity may show the same
    // stamp as the one before it (same size, a reused inode), so a recent file is read again.
    const long long nowNs = static_cast<long long>(::time(nullptr)) * 1000000000LL;
    const bool settled = now.modifiedNs + kSettleNs < nowNs;
    if (m_cached && now == m_stamp && settled) {
        return m_cached;
    }
    // Read the file by descriptor and stamp what was actually read, so a rename between
    // the stat above and the read is seen as a change on the next look.
    LoadedFile loaded = loadFile(m_file);
    FileStamp stamp;
    if (loaded.exists) {
        // A file that was opened but could not be described stamps as the zero stamp that
        // exists, as before: it is read again at the next look.
        stamp = loaded.status ? stampOf(*loaded.status) : FileStamp{true};
    }
    std::optional<HiveContents> decoded;
    if (loaded.readable) {
        decoded = decodeHive(loaded.bytes);
    }
    m_cached = std::make_shared<const HiveContents>(decoded ? std::move(*decoded) : HiveContents{});
    m_stamp = stamp;
    return m_cached;
}

bool RegistryHive::keyExists(std::u16string_view keyPath) const {
    return findKey(*snapshot(), keyPath) != nullptr;
}

std::optional<RegistryValue> RegistryHive::readValue(std::u16string_view keyPath,
                                                     std::u16string_view name) const {
    const auto contents = snapshot();
    const HiveKey* key = findKey(*contents, keyPath);
    if (key == nullptr) {
        return std::nullopt;
    }
    auto found = key->values.find(foldCase(name));
    if (found == key->values.end()) {
        return std::nullopt;
    }
    return found->second.value;
}

std::vector<InternationalString> RegistryHive::subKeyNames(std::u16string_view keyPath) const {
    const auto contents = snapshot();
    std::vector<InternationalString> names;
    const InternationalString folded = foldCase(normaliseKeyPath(keyPath));
    if (contents->keys.count(folded) == 0) {
        return names;
    }
    for (auto it = contents->keys.upper_bound(folded); it != contents->keys.end(); ++it) {
        if (!isDescendantKey(it->first, folded)) {
            // Descendants sort right after their ancestor only up to the separator rule,
            // so keep scanning keys that still share the prefix.
            if (it->first.compare(0, folded.size(), folded) != 0) {
                break;
            }
            continue;
        }
        const std::u16string_view rest =
            std::u16string_view(it->second.path).substr(folded.empty() ? 0 : folded.size() + 1);
        if (rest.find(u'\\') == std::u16string_view::npos) {
            names.emplace_back(rest);
        }
    }
    return names;
}

std::vector<RegistryNamedValue> RegistryHive::values(std::u16string_view keyPath) const {
    const auto contents = snapshot();
    std::vector<RegistryNamedValue> result;
    if (const HiveKey* key = findKey(*contents, keyPath)) {
        for (const auto& [folded, value] : key->values) {
            result.push_back(value);
        }
    }
    return result;
}

bool RegistryHive::writeValue(std::u16string_view keyPath, std::u16string_view name,
                              const RegistryValue& value) {
    const InternationalString path = normaliseKeyPath(keyPath);
    if (!isStorableKeyPath(path) || name.size() > kMaxValueNameUnits ||
        value.data.size() > kMaxValueDataBytes) {
        return false;
    }
    return modify([&](HiveContents& contents) {
        HiveKey& key = contents.createKey(path);
        key.values[foldCase(name)] = RegistryNamedValue{InternationalString(name), value};
        return true;
    });
}

bool RegistryHive::createKey(std::u16string_view keyPath) {
    const InternationalString path = normaliseKeyPath(keyPath);
    if (!isStorableKeyPath(path)) {
        return false;
    }
    if (keyExists(path)) {
        return true;
    }
    return modify([&](HiveContents& contents) {
        contents.createKey(path);
        return true;
    });
}

bool RegistryHive::deleteValue(std::u16string_view keyPath, std::u16string_view name) {
    return modify([&](HiveContents& contents) {
        auto key = contents.keys.find(foldCase(normaliseKeyPath(keyPath)));
        return key != contents.keys.end() && key->second.values.erase(foldCase(name)) != 0;
    });
}

bool RegistryHive::deleteKey(std::u16string_view keyPath) {
    const InternationalString folded = foldCase(normaliseKeyPath(keyPath));
    if (folded.empty()) {
        return false;
    }
    return modify([&](HiveContents& contents) {
        if (contents.keys.erase(folded) == 0) {
            return false;
        }
        std::erase_if(contents.keys, [&](const auto& entry) { return isDescendantKey(entry.first, folded); });
        return true;
    });
}

bool RegistryHive::modify(const Edit& edit) {
    std::error_code ignored;
    if (m_file.has_parent_path()) {
        std::filesystem::create_directories(m_file.parent_path(), ignored);
    }
    std::filesystem::path lockPath = m_file;
    lockPath += ".lock";
    const FileDescriptor lockFd = orv::posix::openLockFile(lockPath.string(), permissionsFor(m_access));
    if (!lockFd.valid() || !orv::posix::lockExclusively(lockFd.get())) {
        return false;
    }

    // Another process may have written since this one last looked: start from the newest.
    LoadedFile loaded = loadFile(m_file);
    std::optional<HiveContents> current;
    if (loaded.readable) {
        current = decodeHive(loaded.bytes);
    }
    if (!current) {
        if (loaded.exists) {
            // Keep the damaged file for inspection instead of overwriting it.
            std::filesystem::path aside = m_file;
            aside += ".unreadable";
            if (!orv::posix::renameReplacing(m_file.string(), aside.string())) {
                return false;
            }
        }
        current.emplace();
    }
    if (!edit(*current) || !save(*current)) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_cached.reset();  // the next read stamps and loads the file just written
    return true;
}

bool RegistryHive::save(const HiveContents& contents) const {
    const std::vector<std::uint8_t> bytes = encodeHive(contents);
    orv::posix::AtomicFile file(m_file.string(), {permissionsFor(m_access), orv::posix::AtomicFile::Publish::replace});
    return file.write(bytes.data(), bytes.size()) && file.commit();
}

}  // namespace orv::registry
