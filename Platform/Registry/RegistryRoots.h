#pragma once

#include <filesystem>
#include <memory>

namespace orv::registry {
class RegistryHive;
}

// The predefined root keys. Each names one hive file: the machine-wide hive (written by
// root, read by every user) and the hive of the user running the process.
enum class RegistryRootId { LocalMachine, CurrentUser };

struct RegistryRootKey {
    RegistryRootId id;
    bool operator==(const RegistryRootKey&) const = default;
};

using HKEY = RegistryRootKey;
inline constexpr RegistryRootKey HKEY_LOCAL_MACHINE{RegistryRootId::LocalMachine};
inline constexpr RegistryRootKey HKEY_CURRENT_USER{RegistryRootId::CurrentUser};

namespace orv::registry {

// The hive behind a root key, created on first use at its file location.
std::shared_ptr<RegistryHive> hiveFor(RegistryRootKey root);

// Moves a root key to another hive file (tests use temporary folders; a program may take
// the location from its command line). Later uses of the root key use the new file.
void setHiveFile(RegistryRootKey root, const std::filesystem::path& file);

// Where a root key's hive lives unless moved: the environment variable
// ORV_REGISTRY_MACHINE_HIVE or ORV_REGISTRY_USER_HIVE when set; else "/etc/ORV/machine.hive"
// for the machine, "$XDG_CONFIG_HOME/ORV/user.hive" (or "~/.config/ORV/user.hive") for the user.
std::filesystem::path defaultHiveFile(RegistryRootKey root);

}  // namespace orv::registry
