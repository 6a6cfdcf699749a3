#include "Platform/Posix/ReadAll.h"

#include "Platform/Posix/FileStatus.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

namespace orv::posix {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

// A failed read gives back no bytes, and leaves none of those it read (a key, say) in the
// memory it frees: the stores go through a volatile pointer, so they are not left out.
ReadResult failedRead(std::vector<std::uint8_t>& bytes, int error) {
    volatile std::uint8_t* wipe = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        wipe[i] = 0;
    }
    bytes.clear();
    return ReadResult{{}, error};
}

}  // namespace

std::ptrdiff_t readSome(int fd, void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

std::ptrdiff_t readSomeAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

ReadResult readAll(int fd, std::size_t maxBytes) {
    ReadResult result;
    // One byte more than allowed is room enough to see that a file is too long.
    const std::size_t readLimit = maxBytes == kNoReadLimit ? maxBytes : maxBytes + 1;
    const std::optional<FileStatus> status = FileStatus::ofDescriptor(fd);
    const bool seekable = status && status->isRegular();
    const std::size_t expected = seekable ? static_cast<std::size_t>(status->size()) : 0;
    if (expected > maxBytes) {
        result.error = EFBIG;
        return result;
    }
    std::vector<std::uint8_t>& bytes = result.bytes;
    // The recorded size and one byte to find the end by; a file without a recorded size
    // (as those of /proc) starts with one piece.
    bytes.resize(std::min(readLimit, expected > 0 ? expected + 1 : kPieceBytes));
    std::size_t done = 0;
    bool usePread = seekable;
    while (done < readLimit) {
        if (done == bytes.size()) {
            bytes.resize(std::min(readLimit, std::max(bytes.size() * 2, done + kPieceBytes)));
        }
        const std::size_t room = bytes.size() - done;
        const std::ptrdiff_t n = usePread ? readSomeAt(fd, bytes.data() + done, room, done)
                                          : readSome(fd, bytes.data() + done, room);
        if (n < 0 && usePread && errno == ESPIPE) {
            usePread = false;  // a descriptor that cannot seek is read from where it stands
            continue;
        }
        if (n < 0) {
            return failedRead(bytes, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        return failedRead(bytes, EFBIG);
    }
    bytes.resize(done);
    return result;
}

ReadResult readFile(const std::string& path, std::size_t maxBytes, Links links) {
    const FileDescriptor fd = openForReading(path, links);
    if (!fd.valid()) {
        return ReadResult{{}, errno};
    }
    const std::optional<FileStatus> status = FileStatus::ofDescriptor(fd.get());
    if (!status) {
        return ReadResult{{}, errno};
    }
    if (!status->isRegular()) {
        return ReadResult{{}, EINVAL};
    }
    return readAll(fd.get(), maxBytes);
}

int readPieces(int fd, const std::function<bool(const std::uint8_t* bytes, std::size_t count)>& sink) {
    std::array<std::uint8_t, kPieceBytes> piece{};
    for (;;) {
        const std::ptrdiff_t n = readSome(fd, piece.data(), piece.size());
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        if (!sink(piece.data(), static_cast<std::size_t>(n))) {
            return ECANCELED;
        }
    }
}

}  // namespace orv::posix
