#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/Lists/Files/DirectoryListMethods.h"

#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using orv::test::readFileBytes;
using orv::test::TempDir;
using orv::test::writeFileBytes;
using ::testing::UnorderedElementsAre;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

class NameCollector : public DirectoryReader {
public:
    std::vector<std::string> names;
    int limit = -1;

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) override {
        names.push_back(pEntry->name.toUtf8());
    }
    bool readerCanContinue() override { return limit < 0 || static_cast<int>(names.size()) < limit; }
};

TEST(FileSystem, ReadDirectoryPatterns) {
    TempDir dir;
    for (const char* name : {"a.xml", "B.XML", "c.txt", "d"}) {
        writeFileBytes(dir / name, "x");
    }
    NameCollector reader;
    reader.readDirectory(U(dir.path()).c_str(), u"*.xml||*.txt");
    EXPECT_THAT(reader.names, UnorderedElementsAre("a.xml", "B.XML"));
    EXPECT_EQ(reader.getDirectoryPath(), U(dir.path()) + u"/");

    NameCollector all;
    all.readDirectory(U(dir.path()).c_str());
    EXPECT_THAT(all.names, UnorderedElementsAre(".", "..", "a.xml", "B.XML", "c.txt", "d"));

    NameCollector limited;
    limited.limit = 1;
    limited.readDirectory(U(dir.path()).c_str(), u"*.xml|*.txt");
    EXPECT_EQ(limited.names.size(), 1U);

    NameCollector escaping;
    escaping.readDirectory(U(dir.path()).c_str(), u"../*|sub/*");
    EXPECT_TRUE(escaping.names.empty());

    NameCollector empty;
    empty.readDirectory(u"", u"*.none");
    EXPECT_EQ(empty.getDirectoryPath(), InternationalString(u"./"));
}

TEST(FileSystem, PatternMatching) {
    EXPECT_TRUE(DirectoryReader::matchesPattern(u"report", u"*.*"));
    EXPECT_TRUE(DirectoryReader::matchesPattern(u"a.Log", u"*.log"));
    EXPECT_TRUE(DirectoryReader::matchesPattern(u"ab.log", u"a?.log"));
    EXPECT_FALSE(DirectoryReader::matchesPattern(u"a.log.bak", u"*.log"));
    EXPECT_TRUE(DirectoryReader::matchesPattern(u"xLogy2025", u"*log*20??"));
}

TEST(FileSystem, FilenamesListsPlainFilesOnly) {
    TempDir dir;
    writeFileBytes(dir / "f1", "1");
    fs::create_directory(dir / "sub");
    fs::create_symlink("/etc/passwd", dir / "link");
    EXPECT_THAT(FileMethods::getFilenames(U(dir.path()).c_str()), UnorderedElementsAre(InternationalString(u"f1")));
    EXPECT_TRUE(FileMethods::containsFiles(U(dir.path()).c_str()));
    EXPECT_FALSE(FileMethods::containsFiles(U(dir / "sub").c_str()));
    EXPECT_FALSE(FileMethods::containsFiles(nullptr));
    EXPECT_TRUE(FileMethods::getFilenames(u"").empty());
}

TEST(FileSystem, QueriesAndReadOnly) {
    TempDir dir;
    const auto file = U(dir / "f");
    writeFileBytes(dir / "f", "abc");
    EXPECT_TRUE(FileMethods::doesFileExist(file.c_str()));
    EXPECT_FALSE(FileMethods::doesDirectoryExist(file.c_str()));
    EXPECT_TRUE(FileMethods::doesDirectoryExist(U(dir.path()).c_str()));
    EXPECT_FALSE(FileMethods::doesFileExist(U(dir / "none").c_str()));
    EXPECT_FALSE(FileMethods::doesFileExist(nullptr));

    EXPECT_FALSE(FileMethods::isReadOnly(file.c_str()));
    EXPECT_TRUE(FileMethods::setReadOnly(file.c_str(), true));
    EXPECT_TRUE(FileMethods::isReadOnly(file.c_str()));
    EXPECT_TRUE(FileMethods::setReadOnly(file.c_str(), false));
    EXPECT_FALSE(FileMethods::isReadOnly(file.c_str()));
    EXPECT_FALSE(FileMethods::setReadOnly(U(dir / "none").c_str(), true));

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(FileMethods::readFileIntoVector(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    EXPECT_FALSE(FileMethods::readFileIntoVector(U(dir / "none"), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(FileSystem, RenameNeverReplaces) {
    TempDir dir;
    writeFileBytes(dir / "a", "A");
    writeFileBytes(dir / "b", "B");
    EXPECT_FALSE(FileMethods::renameFileOrDirectory(U(dir / "a").c_str(), U(dir / "b").c_str()));
    EXPECT_EQ(readFileBytes(dir / "b"), "B");
    EXPECT_TRUE(FileMethods::renameFileOrDirectory(U(dir / "a").c_str(), U(dir / "c").c_str()));
    EXPECT_EQ(readFileBytes(dir / "c"), "A");
    EXPECT_TRUE(FileMethods::deleteFile(U(dir / "c").c_str()));
    EXPECT_FALSE(FileMethods::deleteFile(U(dir / "c").c_str()));
}

TEST(FileSystem, EnsureAndRemoveDirectory) {
    TempDir dir;
    TempDir outside;
    writeFileBytes(outside / "keep", "k");
    const auto nested = U(dir / "x" / "y" / "z");
    EXPECT_TRUE(FileMethods::ensureDirectoryExists(nested.c_str()));
    EXPECT_TRUE(fs::is_directory(dir / "x" / "y" / "z"));
    EXPECT_TRUE(FileMethods::ensureDirectoryExists((U(dir.path()) + u"\\w\\v").c_str()));
    EXPECT_TRUE(fs::is_directory(dir / "w" / "v"));
    writeFileBytes(dir / "blocker", "");
    EXPECT_FALSE(FileMethods::ensureDirectoryExists(U(dir / "blocker" / "sub").c_str()));

    writeFileBytes(dir / "x" / "y" / "f", "f");
    fs::create_directory_symlink(outside.path(), dir / "x" / "link");
    EXPECT_TRUE(FileMethods::removeDirectory(U(dir / "x").c_str()));
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_EQ(readFileBytes(outside / "keep"), "k");  // the link went, not what it named
    EXPECT_FALSE(FileMethods::removeDirectory(U(dir / "x").c_str()));
    EXPECT_FALSE(FileMethods::removeDirectory(u""));
    const InternationalString tooLong = U(dir.path()) + u"/" + InternationalString(520, u'a');
    EXPECT_FALSE(FileMethods::removeDirectory(tooLong.c_str()));
}

TEST(FileSystem, BackupExistingFile) {
    TempDir dir;
    const auto file = U(dir / "settings.config");
    writeFileBytes(dir / "settings.config", "new");
    writeFileBytes(dir / "settings.config.bak", "old");
    EXPECT_TRUE(FileMethods::backupExistingFile(file.c_str()));
    EXPECT_FALSE(fs::exists(dir / "settings.config"));
    EXPECT_EQ(readFileBytes(dir / "settings.config.bak"), "new");

    EXPECT_FALSE(FileMethods::backupExistingFile(file.c_str()));  // nothing there any more
    writeFileBytes(dir / "ro", "r");
    const auto readOnly = U(dir / "ro");
    ASSERT_TRUE(FileMethods::setReadOnly(readOnly.c_str(), true));
    EXPECT_FALSE(FileMethods::backupExistingFile(readOnly.c_str()));
    EXPECT_TRUE(fs::exists(dir / "ro"));
    EXPECT_FALSE(FileMethods::backupExistingFile(nullptr));
}

TEST(FileSystem, UniqueFilename) {
    TempDir dir;
    const auto base = U(dir.path());
    EXPECT_EQ(FileMethods::getUniqueFilename((base + u"\\report.txt").c_str()), base + u"/report.txt");
    writeFileBytes(dir / "report.txt", "");
    EXPECT_EQ(FileMethods::getUniqueFilename((base + u"/report.txt").c_str()), base + u"/report_1.txt");
    writeFileBytes(dir / "report_1.txt", "");
    EXPECT_EQ(FileMethods::getUniqueFilename((base + u"/report.txt").c_str()), base + u"/report_2.txt");
    writeFileBytes(dir / "report_7.txt", "");
    EXPECT_EQ(FileMethods::getUniqueFilename((base + u"/report_7.txt").c_str()), base + u"/report_2.txt");
    fs::create_directory(dir / "plain");
    EXPECT_EQ(FileMethods::getUniqueFilename((base + u"/plain").c_str()), base + u"/plain_1");
}

TEST(FileSystem, CurrentDirectoryMarkerAndTempPath) {
    TempDir dir;
    const InternationalString before = FileMethods::getCurrentDirectory();
    {
        FileMethods::CDMarker marker;
        fs::current_path(dir.path());
        EXPECT_EQ(FileMethods::getCurrentDirectory(), U(dir.path()));
    }
    EXPECT_EQ(FileMethods::getCurrentDirectory(), before);
    const InternationalString temp = FileMethods::getTempPath();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), u'/');
    EXPECT_EQ(FileMethods::getCanonicalPath(u"/a/./b/../c"), InternationalString(u"/a/c"));
}

}  // namespace
