#pragma once

#include <filesystem>
#include <string>

namespace orv::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. Tests run in parallel, so each one makes its own.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& file);
// Writes bytes to a file, creating or replacing it; fails the test when it cannot.
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace orv::test
