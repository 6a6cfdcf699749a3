#include "Platform/Posix/ReadAll.h"
#include "Platform/Posix/FileStatus.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using orv::posix::Links;
using orv::posix::readAll;
using orv::posix::readFile;

std::string text(const orv::posix::ReadResult& read) { return std::string(read.bytes.begin(), read.bytes.end()); }

// Bytes that differ from place to place, so that a piece read twice or skipped shows.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    }
    return bytes;
}

}  // namespace

TEST(ReadAll, ReadsALargeFileWholeFromItsStartWhereverTheDescriptorStands) {
    const orv::test::TempDir dir;
    const std::string bytes = patterned(3 * 1024 * 1024 + 17);
    orv::test::writeFileBytes(dir / "large", bytes);

    const orv::posix::ReadResult byPath = readFile((dir / "large").string());
    ASSERT_TRUE(byPath.ok()) << byPath.error;
    EXPECT_TRUE(text(byPath) == bytes);

    const orv::posix::FileDescriptor fd(::open((dir / "large").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::lseek(fd.get(), 1000, SEEK_SET), 1000);
    const orv::posix::ReadResult byDescriptor = readAll(fd.get());
    ASSERT_TRUE(byDescriptor.ok());
    EXPECT_TRUE(text(byDescriptor) == bytes);
    EXPECT_EQ(::lseek(fd.get(), 0, SEEK_CUR), 1000);
}

TEST(ReadAll, AFileOverTheLimitIsRefused) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "ten", "0123456789");
    EXPECT_EQ(text(readFile((dir / "ten").string(), 10)), "0123456789");
    EXPECT_EQ(readFile((dir / "ten").string(), 9).error, EFBIG);
    EXPECT_TRUE(readFile((dir / "ten").string(), 9).bytes.empty());
    EXPECT_EQ(readFile((dir / "ten").string(), 0).error, EFBIG);

    orv::test::writeFileBytes(dir / "empty", "");
    const orv::posix::ReadResult empty = readFile((dir / "empty").string(), 0);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(ReadAll, FilesWithoutARecordedSizeAndPipesAreReadToTheirEnd) {
    // /proc files record no size: they are read until the read finds the end.
    const orv::posix::ReadResult status = readFile("/proc/self/status");
    ASSERT_TRUE(status.ok());
    EXPECT_NE(text(status).find("\nUmask:"), std::string::npos);

    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    orv::posix::FileDescriptor reader(ends[0]);
    orv::posix::FileDescriptor writer(ends[1]);
    const std::string bytes = patterned(200000);  // more than a pipe holds at once
    std::thread feeder([&] {
        EXPECT_EQ(::write(writer.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        writer.close();
    });
    const orv::posix::ReadResult piped = readAll(reader.get(), bytes.size());
    feeder.join();
    ASSERT_TRUE(piped.ok()) << piped.error;
    EXPECT_TRUE(text(piped) == bytes);
}

TEST(ReadAll, ThePathFormRefusesAnythingButARegularFile) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "file", "content");
    fs::create_symlink(dir / "file", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");

    EXPECT_EQ(text(readFile((dir / "link").string())), "content");
    EXPECT_EQ(readFile((dir / "link").string(), orv::posix::kNoReadLimit, Links::refuse).error, ELOOP);
    EXPECT_EQ(readFile((dir / "fifo").string()).error, EINVAL);  // not waited on
    EXPECT_EQ(readFile((dir / "folder").string()).error, EINVAL);
    EXPECT_EQ(readFile((dir / "missing").string()).error, ENOENT);
}

TEST(ReadAll, PiecesFollowOneAnotherUntilTheSinkStops) {
    const orv::test::TempDir dir;
    const std::string bytes = patterned(150000);
    orv::test::writeFileBytes(dir / "file", bytes);
    const orv::posix::FileDescriptor fd(::open((dir / "file").c_str(), O_RDONLY | O_CLOEXEC));
    std::string joined;
    EXPECT_EQ(orv::posix::readPieces(fd.get(),
                                     [&](const std::uint8_t* piece, std::size_t count) {
                                         joined.append(reinterpret_cast<const char*>(piece), count);
                                         return true;
                                     }),
              0);
    EXPECT_TRUE(joined == bytes);

    ASSERT_EQ(::lseek(fd.get(), 0, SEEK_SET), 0);
    int pieces = 0;
    EXPECT_EQ(orv::posix::readPieces(fd.get(), [&](const std::uint8_t*, std::size_t) { return ++pieces < 2; }),
              ECANCELED);
    EXPECT_EQ(pieces, 2);
}

TEST(FileStatus, DescribesALinkOrWhatItNames) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "file", "12345");
    ASSERT_EQ(::chmod((dir / "file").c_str(), 04640), 0);
    fs::create_symlink(dir / "file", dir / "link");

    const auto followed = orv::posix::FileStatus::of((dir / "link").string());
    ASSERT_TRUE(followed.has_value());
    EXPECT_TRUE(followed->isRegular());
    EXPECT_EQ(followed->size(), 5U);
    EXPECT_EQ(followed->permissions(), 04640U);
    EXPECT_TRUE(followed->isOwnedByEffectiveUser());

    const auto link = orv::posix::FileStatus::ofLink((dir / "link").string());
    ASSERT_TRUE(link.has_value());
    EXPECT_TRUE(link->isSymbolicLink());
    EXPECT_NE(link->inode(), followed->inode());

    EXPECT_FALSE(orv::posix::FileStatus::of((dir / "missing").string()).has_value());
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(orv::posix::FileStatus::of(dir.path().string())->isDirectory());
}
