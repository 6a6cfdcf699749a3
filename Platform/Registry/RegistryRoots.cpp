#include "Platform/Registry/RegistryRoots.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "Platform/Registry/RegistryHive.h"

namespace orv::registry {

namespace {

struct RootTable {
    std::mutex mutex;
    std::shared_ptr<RegistryHive> hives[2];
};

RootTable& rootTable() {
    static RootTable table;
    return table;
}

std::size_t slotOf(RegistryRootKey root) { return root.id == RegistryRootId::LocalMachine ? 0 : 1; }

HiveAccess accessOf(RegistryRootKey root) {
    return root.id == RegistryRootId::LocalMachine ? HiveAccess::WorldReadable : HiveAccess::OwnerOnly;
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/tmp";
}

}  // namespace

std::filesystem::path defaultHiveFile(RegistryRootKey root) {
    if (root.id == RegistryRootId::LocalMachine) {
        if (const char* file = std::getenv("ORV_REGISTRY_MACHINE_HIVE"); file != nullptr && file[0] != 0) {
            return file;
        }
        return "/etc/ORV/machine.hive";
    }
    if (const char* file = std::getenv("ORV_REGISTRY_USER_HIVE"); file != nullptr && file[0] != 0) {
        return file;
    }
    // XDG says a relative value is invalid and must be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        return std::filesystem::path(config) / "ORV" / "user.hive";
    }
    return homeFolder() / ".config" / "ORV" / "user.hive";
}

std::shared_ptr<RegistryHive> hiveFor(RegistryRootKey root) {
    RootTable& table = rootTable();
    std::lock_guard lock(table.mutex);
    auto& hive = table.hives[slotOf(root)];
    if (!hive) {
        hive = std::make_shared<RegistryHive>(defaultHiveFile(root), accessOf(root));
    }
    return hive;
}

void setHiveFile(RegistryRootKey root, const std::filesystem::path& file) {
    RootTable& table = rootTable();
    std::lock_guard lock(table.mutex);
    table.hives[slotOf(root)] = std::make_shared<RegistryHive>(file, accessOf(root));
}

}  // namespace orv::registry
