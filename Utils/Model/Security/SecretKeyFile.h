#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <array>
#include <cstdint>
#include <optional>

// A random 32-byte key kept in a file that only its owner may read or write (0600),
// created on first use in a folder that other users may not write to.
class SecretKeyFile {
public:
    static constexpr std::size_t keyBytes = 32;
    using Key = std::array<std::uint8_t, keyBytes>;

    explicit SecretKeyFile(InternationalString path) : m_path(std::move(path)) {}

    bool exists() const;
    // The stored key; none when the file is missing, of another size, not a regular file,
    // or readable by others (a key others could read protects nothing).
    std::optional<Key> load() const;
    // The stored key, or a new random key written to a new owner-only file.
    std::optional<Key> loadOrCreate() const;

    // A new random key, held in memory only.
    static Key generate();
    enum class Publication { published, nameTaken, failed };
    // Writes the key whole to a new owner-only file and only then gives it the path: a
    // file (or link) that holds the name already, or took it meanwhile, is never replaced.
    Publication publish(const Key& key) const;

    const InternationalString& getPath() const { return m_path; }

    // Overwrites a key that is no longer needed.
    static void wipe(Key& key);

    // Takes write permission for group and others off the folder when this process owns
    // it; false when the folder stays writable by others.
    static bool restrictFolder(const InternationalString& folder);
    // Creates the folder and its missing parents without write permission for others,
    // then restricts it as restrictFolder does; false when it stays writable by others.
    static bool createPrivateFolder(const InternationalString& folder);

private:
    InternationalString m_path;
};
