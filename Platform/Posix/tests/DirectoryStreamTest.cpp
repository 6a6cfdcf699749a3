#include "Platform/Posix/DirectoryStream.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <utility>

namespace {

namespace fs = std::filesystem;
using orv::posix::DirectoryStream;
using orv::posix::EntryType;
using orv::test::TempDir;
using orv::test::writeFileBytes;

// Every kind of entry a folder may hold, links that lead out of it and a dangling one.
class DirectoryStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFileBytes(dir / "file", "12345");
        fs::create_directory(dir / "sub");
        writeFileBytes(dir / "sub" / "inner", "x");
        fs::create_directory_symlink("sub", dir / "toSub");
        fs::create_symlink("/etc/passwd", dir / "outside");
        fs::create_symlink("nowhere", dir / "dangling");
        ASSERT_EQ(0, ::mkfifo((dir / "pipe").c_str(), 0600));
    }

    const std::map<std::string, EntryType> expected = {
        {".", EntryType::Directory},           {"..", EntryType::Directory},
        {"file", EntryType::Regular},          {"sub", EntryType::Directory},
        {"toSub", EntryType::SymbolicLink},    {"outside", EntryType::SymbolicLink},
        {"dangling", EntryType::SymbolicLink}, {"pipe", EntryType::Other}};

    TempDir dir;
};

// Reads the rest of the stream; fails on a name met twice.
void readRest(DirectoryStream& stream, std::map<std::string, EntryType>& found) {
    while (const auto entry = stream.next()) {
        EXPECT_TRUE(found.emplace(entry->name, entry->type).second) << entry->name << " listed twice";
    }
}

}  // namespace

TEST_F(DirectoryStreamTest, ListsEveryEntryOnceWithItsOwnTypeNeverWhatALinkNames) {
    DirectoryStream stream(dir.path().string());
    ASSERT_TRUE(stream.isOpen());
    std::map<std::string, EntryType> found;
    readRest(stream, found);
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(stream.next().has_value()) << "the end stays the end";
}

TEST_F(DirectoryStreamTest, AMovedStreamGoesOnWhereItWas) {
    DirectoryStream first(dir.path().string());
    std::map<std::string, EntryType> found;
    const auto entry = first.next();
    ASSERT_TRUE(entry.has_value());
    found.emplace(entry->name, entry->type);
    DirectoryStream second = std::move(first);
    readRest(second, found);
    EXPECT_EQ(found, expected);
    DirectoryStream replaced(dir.path().string());
    replaced = std::move(second);
    EXPECT_FALSE(replaced.next().has_value());
}

TEST_F(DirectoryStreamTest, StatusDescribesTheEntryItselfAndStaysInsideTheFolder) {
    const fs::path file = dir / "file";
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1000);
    fs::last_write_time(file, stamp);
    DirectoryStream stream(dir.path().string());

    const auto described = stream.status("file");
    ASSERT_TRUE(described.has_value());
    EXPECT_EQ(described->type, EntryType::Regular);
    EXPECT_EQ(described->size, 5U);
    EXPECT_FALSE(described->isReadOnly);
    struct stat info {};
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(described->modificationTime, info.st_mtim.tv_sec);

    // Any write bit, the owner's, the group's or others', makes the entry writable.
    for (const auto& [permissions, readOnly] :
         {std::pair{fs::perms::owner_read, true},
          std::pair{fs::perms::owner_read | fs::perms::others_write, false},
          std::pair{fs::perms::group_write, false}}) {
        fs::permissions(file, permissions);
        EXPECT_EQ(stream.status("file")->isReadOnly, readOnly) << static_cast<int>(permissions);
    }

    // A link is the link: its size is that of the text it holds, and where it leads is never read.
    const auto link = stream.status("outside");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->type, EntryType::SymbolicLink);
    EXPECT_EQ(link->size, std::string("/etc/passwd").size());
    EXPECT_EQ(stream.status("toSub")->type, EntryType::SymbolicLink);
    EXPECT_EQ(stream.status("dangling")->type, EntryType::SymbolicLink);

    EXPECT_FALSE(stream.status("sub/inner").has_value()) << "a path reaches past the folder";
    EXPECT_FALSE(stream.status("../" + dir.path().filename().string()).has_value());
    EXPECT_FALSE(stream.status("").has_value());
    fs::remove(file);
    EXPECT_FALSE(stream.status("file").has_value()) << "removed after the folder was opened";
}

TEST_F(DirectoryStreamTest, AFolderReachedThroughALinkOpensAndAnythingElseDoesNot) {
    DirectoryStream throughLink((dir / "toSub").string());
    ASSERT_TRUE(throughLink.isOpen());
    std::map<std::string, EntryType> found;
    readRest(throughLink, found);
    EXPECT_EQ(found,
              (std::map<std::string, EntryType>{
                  {".", EntryType::Directory}, {"..", EntryType::Directory}, {"inner", EntryType::Regular}}));

    for (const fs::path& notAFolder : {dir / "missing", dir / "file", dir / "dangling", fs::path()}) {
        DirectoryStream stream(notAFolder.string());
        EXPECT_FALSE(stream.isOpen()) << notAFolder;
        EXPECT_FALSE(stream.next().has_value()) << notAFolder;
        EXPECT_FALSE(stream.status("file").has_value()) << notAFolder;
    }
}
