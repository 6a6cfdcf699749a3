#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/Lists/Files/DirectoryListMethods.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using orv::test::readFileBytes;
using orv::test::TempDir;
using orv::test::writeFileBytes;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

class FileCopy : public ::testing::Test {
protected:
    void SetUp() override {
        writeFileBytes(m_source / "a.xml", "A");
        writeFileBytes(m_source / "b.txt", "B");
        fs::create_directories(m_source / "sub" / "deeper");
        writeFileBytes(m_source / "sub" / "c.txt", "C");
        writeFileBytes(m_source / "sub" / "deeper" / "d.bin", "D");
        writeFileBytes(m_outside / "secret", "S");
        fs::create_symlink(m_outside / "secret", m_source / "link.txt");
        fs::create_directory_symlink(m_outside.path(), m_source / "linkdir");
    }

    TempDir m_source;
    TempDir m_target;
    TempDir m_outside;
};

TEST_F(FileCopy, RecursiveCopiesEverythingButLinks) {
    const auto destination = U(m_target / "out");
    FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), destination.c_str(), true, false);
    EXPECT_EQ(readFileBytes(m_target / "out" / "a.xml"), "A");
    EXPECT_EQ(readFileBytes(m_target / "out" / "b.txt"), "B");
    EXPECT_EQ(readFileBytes(m_target / "out" / "sub" / "c.txt"), "C");
    EXPECT_EQ(readFileBytes(m_target / "out" / "sub" / "deeper" / "d.bin"), "D");
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_target / "out" / "link.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_target / "out" / "linkdir")));
}

TEST_F(FileCopy, PatternsFilterOnlyTheTopDirectory) {
    const auto destination = U(m_target.path());
    FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), destination.c_str(), false, false, u"*.xml");
    EXPECT_TRUE(fs::exists(m_target / "a.xml"));
    EXPECT_FALSE(fs::exists(m_target / "b.txt"));
    EXPECT_FALSE(fs::exists(m_target / "sub"));
    FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), destination.c_str(), true, false, u"s*");
    EXPECT_EQ(readFileBytes(m_target / "sub" / "c.txt"), "C");
}

TEST_F(FileCopy, ExistingTargetsNeedOverwrite) {
    writeFileBytes(m_target / "a.xml", "old");
    fs::create_symlink(m_outside / "secret", m_target / "b.txt");
    ScopedStringTable english{makeEnglishCoreStringTable()};
    ScopedLogCapture exceptions(VLogger::getLogger(u"Exceptions"), VLogger::Warn);
    try {
        FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), U(m_target.path()).c_str(), false, false,
                                           u"a.xml");
        FAIL() << "no exception";
    } catch (const CopyFileException& error) {
        EXPECT_NE(InternationalString(error.getMessage()).find(U(m_target / "a.xml")), InternationalString::npos);
        EXPECT_FALSE(error.getThrowPointAsString().empty());
    }
    EXPECT_EQ(exceptions.getLines().size(), 1U);
    EXPECT_EQ(readFileBytes(m_target / "a.xml"), "old");
    FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), U(m_target.path()).c_str(), false, true);
    EXPECT_EQ(readFileBytes(m_target / "a.xml"), "A");
    // A link at the target is replaced, never written through.
    EXPECT_EQ(readFileBytes(m_target / "b.txt"), "B");
    EXPECT_EQ(readFileBytes(m_outside / "secret"), "S");
}

TEST_F(FileCopy, PipesAreRefusedNotWaitedOn) {
    ASSERT_EQ(::mkfifo((m_source / "pipe").c_str(), 0600), 0);
    EXPECT_THROW(FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), U(m_target.path()).c_str(), false,
                                                    false, u"pipe"),
                 CopyFileException);
}

TEST_F(FileCopy, UncreatableDestinationRaises) {
    writeFileBytes(m_target / "file", "");
    EXPECT_THROW(FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), U(m_target / "file" / "x").c_str(),
                                                    true, false),
                 CreateDirException);
}

TEST_F(FileCopy, TargetInsideTheSourceIsNotCopiedIntoItself) {
    const auto destination = U(m_source / "copy");
    FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), destination.c_str(), true, false);
    EXPECT_EQ(readFileBytes(m_source / "copy" / "sub" / "c.txt"), "C");
    EXPECT_FALSE(fs::exists(m_source / "copy" / "copy"));
}

TEST(SaveAsUTF8, WritesUtf8UpToTheFirstNullThroughATemporaryFile) {
    TempDir dir;
    const auto path = U(dir / "out.txt");
    writeFileBytes(dir / "out.txt", "previous");
    InternationalString text = u"line \u00E9\nnext";
    text += u'\0';
    text += u"ignored";
    EXPECT_EQ(FileMethods::saveAsUTF8(text, path.c_str()), InternationalString());
    EXPECT_EQ(readFileBytes(dir / "out.txt"), "line \xC3\xA9\nnext");
    std::wostringstream stream;
    stream << L"wide \u00FC";
    EXPECT_EQ(FileMethods::saveAsUTF8(stream, path.c_str()), InternationalString());
    EXPECT_EQ(readFileBytes(dir / "out.txt"), "wide \xC3\xBC");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(SaveAsUTF8, FailureGivesTheMessage) {
    ScopedStringTable english{makeEnglishCoreStringTable()};
    TempDir dir;
    const auto path = U(dir / "missing" / "out.txt");
    EXPECT_EQ(FileMethods::saveAsUTF8(InternationalString(u"x"), path.c_str()), u"Unable to open file " + path);
}

TEST(FileDialogFilter, ListsEachPatternAndAllFiles) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(5000, u"XML Files");
    table->setString(1704, u"All Files");
    ScopedStringTable strings(table);
    const int32_t ids[] = {5000};
    const char16_t* const patterns[] = {u"*.xml"};
    EXPECT_EQ(FileMethods::createCFileDlgString(ids, patterns, 1, true),
              InternationalString(u"XML Files (*.xml)|*.xml|All Files (*.*)|*.*|"));
    EXPECT_EQ(FileMethods::createCFileDlgString(ids, patterns, 1, false), InternationalString(u"XML Files (*.xml)|*.xml|"));
}

TEST(SetReadOnly, LogsTheChangeAtTrace) {
    TempDir dir;
    writeFileBytes(dir / "f", "");
    ScopedLogCapture capture(VLogger::getLogger(u"CoreUtils"), VLogger::Trace);
    const auto path = U(dir / "f");
    EXPECT_TRUE(FileMethods::setReadOnly(path.c_str(), true));
    const auto messages = capture.getMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].substr(0, 14 + path.size() + 12), u"Set readonly: " + path + u" readonly: 1");
}

}  // namespace
