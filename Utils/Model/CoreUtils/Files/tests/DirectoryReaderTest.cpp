#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::test::TempDir;
using orv::test::writeFileBytes;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

// Writes down the names of the plain files it is given, with the folder argument each
// came with, and stops taking entries after `limit` of them.
class FileNames : public DirectoryReader {
public:
    std::vector<std::string> names;
    std::vector<InternationalString> folders;
    int limit = -1;
    int questions = 0;

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) override {
        if (!pEntry->isDirectory) {
            names.push_back(pEntry->name.toUtf8());
            folders.emplace_back(pDirectory);
        }
    }
    bool readerCanContinue() override {
        ++questions;
        return limit < 0 || static_cast<int>(names.size()) < limit;
    }
};

// One file per pattern group: a.xml, b.txt.
struct TwoKinds {
    TwoKinds() {
        writeFileBytes(dir / "a.xml", "x");
        writeFileBytes(dir / "b.txt", "x");
    }
    TempDir dir;
};

TEST(DirectoryReaderTest, PatternsAreReadInTheOrderGivenAndAnEmptyOneEndsTheRead) {
    TwoKinds files;
    FileNames reader;
    reader.readDirectory(U(files.dir.path()).c_str(), u"*.txt|*.xml");
    EXPECT_EQ(reader.names, (std::vector<std::string>{"b.txt", "a.xml"}));

    FileNames twice;
    twice.readDirectory(U(files.dir.path()).c_str(), u"*.xml|a.*|*.txt");
    EXPECT_EQ(twice.names, (std::vector<std::string>{"a.xml", "a.xml", "b.txt"}));  // each match of each pattern

    FileNames stopped;
    stopped.readDirectory(U(files.dir.path()).c_str(), u"*.xml||*.txt");
    EXPECT_EQ(stopped.names, (std::vector<std::string>{"a.xml"}));
}

TEST(DirectoryReaderTest, TheFolderPathEndsInOneSeparatorAndEntriesCarryTheArgumentAsPassed) {
    TwoKinds files;
    const InternationalString bare = U(files.dir.path());
    const InternationalString withSeparator = bare + u"/";
    FileNames plain;
    FileNames ending;
    plain.readDirectory(bare.c_str(), u"*.xml");
    ending.readDirectory(withSeparator.c_str(), u"*.xml");
    EXPECT_EQ(plain.getDirectoryPath(), withSeparator);
    EXPECT_EQ(ending.getDirectoryPath(), withSeparator);
    EXPECT_EQ(plain.folders, std::vector<InternationalString>{bare});
    EXPECT_EQ(ending.folders, std::vector<InternationalString>{withSeparator});
}

TEST(DirectoryReaderTest, AnEmptyFolderArgumentReadsTheCurrentFolder) {
    TwoKinds files;
    const FileMethods::CDMarker restore;
    fs::current_path(files.dir.path());
    FileNames reader;
    EXPECT_TRUE(reader.readDirectory(u"", u"*.txt"));
    EXPECT_EQ(reader.getDirectoryPath(), InternationalString(u"./"));
    EXPECT_EQ(reader.names, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(reader.folders, std::vector<InternationalString>{InternationalString(u"")});
}

// A reader that stops keeps being asked: each later pattern's first match meets the
// same test, and a missing folder yields nothing and still succeeds.
TEST(DirectoryReaderTest, AReaderThatStopsIsAskedAgainForTheNextPattern) {
    TempDir dir;
    for (const char* name : {"1.xml", "2.xml", "3.xml", "4.xml", "5.txt"}) {
        writeFileBytes(dir / name, "x");
    }
    FileNames reader;
    reader.limit = 3;
    reader.readDirectory(U(dir.path()).c_str(), u"*.xml|*.txt");
    EXPECT_EQ(reader.names.size(), 3U);
    EXPECT_EQ(reader.questions, 5);  // three taken, the fourth xml refused, then the txt refused

    FileNames missing;
    EXPECT_TRUE(missing.readDirectory(U(dir / "none").c_str(), u"*.*"));
    EXPECT_TRUE(missing.names.empty());
}

}  // namespace
