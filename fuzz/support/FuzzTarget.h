#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

// The entry point every fuzz target defines: libFuzzer calls it with each input, and the
// replay program (ReplayMain.cpp) with each seed of the target's corpus. It returns 0; an
// input that breaks a rule of the decoder stops the process (fuzzFailure).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace orv::fuzz {

// Stops the process with the message on stderr: a decoder broke one of its own rules
// (a failed read that consumed bytes, a value that does not read back). libFuzzer keeps
// the input that did it.
[[noreturn]] void fuzzFailure(const char* what);

inline void require(bool condition, const char* what) {
    if (!condition) {
        fuzzFailure(what);
    }
}

// Decoders that take a path read the input from this file: one per process, in a
// private folder removed at exit.
class ScratchFile {
public:
    // The file holding bytes (replacing what it held before).
    static const std::filesystem::path& write(std::span<const std::uint8_t> bytes);
    // A private empty folder beside it, for decoders that write what they read.
    static const std::filesystem::path& emptyFolder();
};

// Takes the input apart from the front: a byte at a time for choices, the rest as data.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : m_bytes(data, size) {}
    explicit InputReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool empty() const { return m_bytes.empty(); }
    // The next byte, 0 once the input is used up.
    std::uint8_t byte();
    // The next n bytes (fewer when the input ends first).
    std::span<const std::uint8_t> take(std::size_t n);
    std::span<const std::uint8_t> rest() { return take(m_bytes.size()); }

private:
    std::span<const std::uint8_t> m_bytes;
};

}  // namespace orv::fuzz
