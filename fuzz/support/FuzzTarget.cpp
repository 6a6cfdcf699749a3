#include "fuzz/support/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orv::fuzz {

namespace {

// The private folder of this process, made at first use and removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder");
        }
        m_path = pattern;
        m_file = m_path / "input";
        m_empty = m_path / "out";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    static ScratchFolder& get() {
        static ScratchFolder folder;
        return folder;
    }

    std::filesystem::path m_path;
    std::filesystem::path m_file;
    std::filesystem::path m_empty;
};

}  // namespace

void fuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

const std::filesystem::path& ScratchFile::write(std::span<const std::uint8_t> bytes) {
    const std::filesystem::path& file = ScratchFolder::get().m_file;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    require(out.good(), "cannot write the scratch file");
    return file;
}

const std::filesystem::path& ScratchFile::emptyFolder() {
    const std::filesystem::path& folder = ScratchFolder::get().m_empty;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directory(folder);
    return folder;
}

std::uint8_t InputReader::byte() {
    if (m_bytes.empty()) {
        return 0;
    }
    const std::uint8_t value = m_bytes.front();
    m_bytes = m_bytes.subspan(1);
    return value;
}

std::span<const std::uint8_t> InputReader::take(std::size_t n) {
    const std::span<const std::uint8_t> taken = m_bytes.first(std::min(n, m_bytes.size()));
    m_bytes = m_bytes.subspan(taken.size());
    return taken;
}

}  // namespace orv::fuzz
