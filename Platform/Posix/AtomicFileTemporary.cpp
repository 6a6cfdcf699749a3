#include "Platform/Posix/AtomicFileTemporary.h"

#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileStatus.h"

#include <cerrno>
#include <optional>
#include <random>

namespace orv::posix {

namespace {

constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// As mkstemp: enough tries that only a folder full of such names runs out of them.
constexpr int kCreateAttempts = 100;

AtomicFileTemporary failed() { return AtomicFileTemporary{FileDescriptor(), std::string()}; }

bool isSuffixCharacter(char c) { return kSuffixCharacters.find(c) != std::string_view::npos; }

std::string randomSuffix() {
    // Drawn afresh for each name: a generator state copied into a forked child would give
    // parent and child the same names.
    std::random_device generator;
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) {
        c = kSuffixCharacters[pick(generator)];
    }
    return suffix;
}

bool isSameFile(const std::optional<FileStatus>& a, const std::optional<FileStatus>& b) {
    return a && b && a->device() == b->device() && a->inode() == b->inode();
}

// Whether the name in the folder still is the file open at the descriptor.
bool nameHoldsFile(const FolderHandle& folder, const std::string& name, int fd) {
    return isSameFile(folder.statusOf(name, Links::refuse), FileStatus::ofDescriptor(fd));
}

// Removes one temporary file when it is stale; true when it went.
bool removeIfStale(const FolderHandle& folder, const std::string& name) {
    const std::optional<FileStatus> listed = folder.statusOf(name, Links::refuse);
    if (!listed || !listed->isRegular() || !listed->isOwnedByEffectiveUser()) {
        return false;
    }
    const FileDescriptor fd = folder.openForReading(name);
    if (!fd.valid() || !isSameFile(listed, FileStatus::ofDescriptor(fd.get()))) {
        return false;
    }
    // A live writer holds the lock; a writer that takes it after this has to check that its
    // file still has its name (see createAtomicFileTemporary), so removing it while the
    // lock is held here never takes a live writer's file.
    if (!tryLockExclusively(fd.get())) {
        return false;
    }
    return nameHoldsFile(folder, name, fd.get()) && folder.removeFile(name);
}

}  // namespace

bool isTemporaryNameFor(std::string_view entry, std::string_view targetName) {
    if (targetName.empty() || entry.size() != targetName.size() + 2 + kSuffixLength || entry.front() != '.' ||
        entry.substr(1, targetName.size()) != targetName || entry[targetName.size() + 1] != '.') {
        return false;
    }
    for (const char c : entry.substr(entry.size() - kSuffixLength)) {
        if (!isSuffixCharacter(c)) {
            return false;
        }
    }
    return true;
}

AtomicFileTemporary createAtomicFileTemporary(const FolderHandle& folder, const std::string& targetName) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        AtomicFileTemporary temporary;
        temporary.name = "." + targetName + "." + randomSuffix();
        // Owner-only from the start, whatever the umask: no one else can open it before the
        // caller sets its permissions.
        temporary.fd = folder.createNewFile(temporary.name, 0600);
        if (!temporary.fd.valid()) {
            if (errno == EEXIST) {
                continue;
            }
            return failed();
        }
        // Between its creation and this lock the file looks stale to another writer, which
        // may remove it then: the file only counts as made once it holds its name locked.
        if (!lockExclusively(temporary.fd.get())) {
            const int error = errno;
            static_cast<void>(folder.removeFile(temporary.name));
            errno = error;
            return failed();
        }
        if (nameHoldsFile(folder, temporary.name, temporary.fd.get())) {
            return temporary;
        }
    }
    errno = EEXIST;
    return failed();
}

std::size_t removeStaleTemporaries(const FolderHandle& folder, const std::string& targetName) {
    std::size_t removed = 0;
    for (const std::string& name : folder.entryNames()) {
        if (isTemporaryNameFor(name, targetName) && removeIfStale(folder, name)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace orv::posix
