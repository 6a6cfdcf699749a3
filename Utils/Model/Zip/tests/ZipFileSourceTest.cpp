#include "Utils/Model/Zip/ZipArchive.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// An archive holding one entry, "first.txt".
void makeArchive(const fs::path& path) {
    ZipArchive zip;
    ASSERT_TRUE(zip.open(path.string(), ZipArchive::Mode::create));
    ASSERT_TRUE(zip.addBuffer("first.txt", bytesOf("one")));
    ASSERT_TRUE(zip.close()) << zip.lastError();
}

}  // namespace

TEST(ZipFileSource, AnArchiveAddedToIsReplacedWholeAndKeepsItsPermissions) {
    const orv::test::TempDir dir;
    const fs::path archive = dir / "logs.zip";
    makeArchive(archive);
    ASSERT_EQ(::chmod(archive.c_str(), 0640), 0);

    ZipArchive zip;
    ASSERT_TRUE(zip.open(archive.string(), ZipArchive::Mode::readWrite));
    ASSERT_TRUE(zip.addBuffer("second.txt", bytesOf(std::string(100000, 'z'))));
    ASSERT_TRUE(zip.close()) << zip.lastError();

    struct stat info {};
    ASSERT_EQ(::stat(archive.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(entriesIn(dir.path()), 1U);  // no temporary file left
    ZipArchive reader;
    ASSERT_TRUE(reader.open(archive.string(), ZipArchive::Mode::readOnly));
    EXPECT_EQ(reader.entryCount(), 2);
    std::string first;
    ASSERT_TRUE(reader.readEntry(*reader.locate("first.txt"), 3, [&](const std::uint8_t* bytes, std::size_t count) {
        first.append(reinterpret_cast<const char*>(bytes), count);
        return true;
    }));
    EXPECT_EQ(first, "one");
}

TEST(ZipFileSource, AWriteThatFailsLeavesTheOldArchiveAndNoTemporaryFile) {
    const orv::test::TempDir dir;
    const fs::path archive = dir / "logs.zip";
    makeArchive(archive);
    const std::string before = orv::test::readFileBytes(archive);

    // A file-size limit fails the write part way, for root too.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool closed = true;
    {
        ZipArchive zip;
        ASSERT_TRUE(zip.open(archive.string(), ZipArchive::Mode::readWrite));
        // Bytes that do not compress, so that the archive outgrows the limit.
        std::vector<std::uint8_t> noise(200000);
        std::uint32_t state = 2463534242U;
        for (std::uint8_t& byte : noise) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<std::uint8_t>(state);
        }
        ASSERT_TRUE(zip.addBuffer("big.bin", noise));
        rlimit limited = saved;
        limited.rlim_cur = 8192;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        closed = zip.close();
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(closed);
    EXPECT_EQ(orv::test::readFileBytes(archive), before);
    EXPECT_EQ(entriesIn(dir.path()), 1U);
}

TEST(ZipFileSource, AMissingArchiveIsMadeOnlyWhenCreating) {
    const orv::test::TempDir dir;
    ZipArchive zip;
    EXPECT_FALSE(zip.open((dir / "missing.zip").string(), ZipArchive::Mode::readOnly));
    EXPECT_EQ(zip.lastError(), ZIP_ER_NOENT);
    EXPECT_FALSE(zip.open((dir / "missing.zip").string(), ZipArchive::Mode::readWrite));
    EXPECT_EQ(zip.lastError(), ZIP_ER_NOENT);
    orv::test::writeFileBytes(dir / "text.zip", "not an archive at all");
    EXPECT_FALSE(zip.open((dir / "text.zip").string(), ZipArchive::Mode::readOnly));
    EXPECT_EQ(zip.lastError(), ZIP_ER_NOZIP);
    EXPECT_EQ(entriesIn(dir.path()), 1U);
}
