#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

struct zip;

// The zip component under VZip: one libzip archive with its path and password. Every
// operation returns true on success; on failure lastError() holds libzip's error code.
// Paths and names are UTF-8.
class ZipArchive {
public:
    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    enum class Mode { readWrite, readOnly, create };

    bool open(const std::string& path, Mode mode);
    // Writes the archive; on failure the changes are discarded and the archive is closed.
    bool close();
    // Closes without writing any change.
    void discard();
    bool isOpen() const { return m_zip != nullptr; }
    const std::string& getPath() const { return m_path; }
    int lastError() const { return m_lastError; }

    // The password for reading encrypted entries and for encrypting added ones; empty
    // turns encryption off. The bytes are wiped when replaced.
    void setPassword(const std::string& password);

    std::int64_t entryCount() const;
    std::optional<std::uint64_t> locate(const std::string& name) const;
    std::string nameAt(std::uint64_t index) const;

    struct EntryInfo {
        std::string name;
        std::uint64_t size = 0;
        bool isDirectory = false;
        bool isSymbolicLink = false;
    };
    bool describe(std::uint64_t index, EntryInfo& info);

    // Adds an entry from a file on disk or from bytes (copied); fails when the name exists.
    bool addFile(const std::string& name, const std::string& sourcePath, std::uint64_t sourceSize);
    bool addBuffer(const std::string& name, const std::vector<std::uint8_t>& bytes);

    // Reads an entry of the declared size through reader(bytes, count), which returns
    // false to stop; fails when the entry gives fewer or more bytes or fails its check.
    template <class Reader>
    bool readEntry(std::uint64_t index, std::uint64_t size, Reader&& reader);

private:
    bool readEntryChunks(std::uint64_t index, std::uint64_t size,
                         bool (*sink)(void*, const std::uint8_t*, std::size_t), void* context);
    bool fail(int error);
    bool addSource(const std::string& name, void* source, std::uint64_t size);

    zip* m_zip = nullptr;
    std::string m_path;
    std::string m_password;
    Mode m_mode = Mode::readOnly;
    int m_lastError = 0;
};

template <class Reader>
bool ZipArchive::readEntry(std::uint64_t index, std::uint64_t size, Reader&& reader) {
    return readEntryChunks(
        index, size,
        [](void* context, const std::uint8_t* bytes, std::size_t count) {
            return (*static_cast<std::remove_reference_t<Reader>*>(context))(bytes, count);
        },
        &reader);
}
