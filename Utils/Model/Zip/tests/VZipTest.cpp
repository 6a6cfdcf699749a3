#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Zip/NameFilter.h"
#include "Utils/Model/Zip/VZip.h"
#include "Utils/Model/Zip/ZipException.h"

#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

InternationalString text(const fs::path& path) {
    return InternationalString::fromUtf8(path.string());
}

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

class VZipTest : public ::testing::Test {
protected:
    VZipTest() : m_strings(makeTable()) {}

    static std::shared_ptr<MapStringTable> makeTable() {
        auto table = std::make_shared<MapStringTable>();
        table->setString(1070, u"Unable to open zip file %s.");
        table->setString(1071, u"Unable to find file '%1!s!' in zip file '%2!s!'.");
        table->setString(1072, u"Unable to extract file '%1!s!' in zip file '%2!s!'.");
        table->setString(1073, u"Unable to create file '%1!s!' in zip file '%2!s!'.");
        table->setString(1074, u"Unable to find file '%1!s!.");
        table->setString(1075, u"Unable to add file '%1!s!' into zip file '%2!s!'.");
        table->setString(1076, u"%1!s! (errorCode = %2!d!)");
        return table;
    }

    // The message of the ZipException the action raises, as UTF-8.
    template <class Action>
    static std::string messageOf(Action&& action) {
        try {
            action();
        } catch (const ZipException& exception) {
            return exception.getMessageAsString().toUtf8();
        }
        return "<nothing raised>";
    }

    orv::test::TempDir m_dir;
    ScopedStringTable m_strings;
};

TEST_F(VZipTest, WrittenArchivesReadWithUnzip) {
    orv::test::writeFileBytes(m_dir / "report.log", "log line\n");
    fs::create_directories(m_dir / "deep");
    orv::test::writeFileBytes(m_dir / "deep" / "data.bin", std::string(20000, 'x'));
    const fs::path archive = m_dir / "out.zip";
    {
        VZip zip;
        zip.open(text(archive), VZip::createNew);
        EXPECT_TRUE(zip.isOpen());
        EXPECT_EQ(zip.getArchivePath(), text(archive));
        zip.writeBufferToFile(u"notes/readme.txt", bytesOf("hello"));
        zip.writeBufferToFile(u"nothing.txt", {});
        EXPECT_TRUE(zip.addNewFile(text(m_dir / "report.log")));
        const InternationalString inside(u"bin/data.bin");
        zip.writeFileToFile(text(m_dir / "deep" / "data.bin"), &inside);
        zip.close();
        EXPECT_FALSE(zip.isOpen());
    }
    EXPECT_EQ(run("unzip -Z1 " + quoted(archive)).output, "notes/readme.txt\nreport.log\nbin/data.bin\n");
    EXPECT_EQ(run("unzip -p " + quoted(archive) + " notes/readme.txt").output, "hello");
    const CommandResult test = run("unzip -t " + quoted(archive));
    EXPECT_EQ(test.status, 0) << test.output;

    VZip reader;
    reader.open(text(archive), VZip::openReadOnly);
    std::vector<InternationalString> names{u"kept"};
    reader.getFileNames(names);
    EXPECT_THAT(names, ElementsAre(u"kept", u"notes/readme.txt", u"report.log", u"bin/data.bin"));
    std::vector<std::uint8_t> bytes;
    reader.extractFileToBuffer(u"bin/data.bin", bytes);
    EXPECT_EQ(bytes.size(), 20000U);
}

TEST_F(VZipTest, EmptyCreatedArchiveExists) {
    const fs::path archive = m_dir / "empty.zip";
    {
        VZip zip;
        zip.open(text(archive), VZip::createNew);
    }
    ASSERT_TRUE(fs::exists(archive));
    VZip reader;
    reader.open(text(archive), VZip::openReadOnly);
    std::vector<InternationalString> names;
    reader.getFileNames(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(VZipTest, PasswordsUseTraditionalEncryptionBothWays) {
    const fs::path archive = m_dir / "secret.zip";
    {
        VZip zip;
        zip.open(text(archive), VZip::createNew);
        zip.setEncrytionPassword(u"s3cr\u00E9t");
        zip.writeBufferToFile(u"diag.txt", bytesOf("diagnostics"));
        zip.close();
    }
    EXPECT_EQ(run("unzip -P 's3cr\xC3\xA9t' -p " + quoted(archive) + " diag.txt").output, "diagnostics");
    EXPECT_NE(run("unzip -P wrong -p " + quoted(archive) + " diag.txt").output, "diagnostics");
    EXPECT_THAT(run("zipinfo -v " + quoted(archive)).output,
                HasSubstr("file security status:                           encrypted"));

    // An archive made by another tool with its traditional encryption reads back.
    orv::test::writeFileBytes(m_dir / "plain.txt", "from zip");
    const fs::path other = m_dir / "other.zip";
    ASSERT_EQ(run("cd " + quoted(m_dir.path()) + " && zip -q -P pw other.zip plain.txt").status, 0);
    VZip reader;
    reader.open(text(other), VZip::openReadOnly);
    std::vector<std::uint8_t> bytes;
    EXPECT_THAT(messageOf([&] { reader.extractFileToBuffer(u"plain.txt", bytes); }),
                HasSubstr("Unable to extract file 'plain.txt'"));
    reader.setEncrytionPassword(u"pw");
    reader.extractFileToBuffer(u"plain.txt", bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from zip");
}

TEST_F(VZipTest, FailuresCarryTheirTexts) {
    const fs::path archive = m_dir / "a.zip";
    VZip zip;
    EXPECT_EQ(messageOf([&] { zip.open(text(m_dir / "missing.zip"), VZip::openReadOnly); }),
              (u"Unable to open zip file " + text(m_dir / "missing.zip") + u". (errorCode = 9)").toUtf8());
    // A new archive in a folder that does not exist fails at once, not only when written.
    EXPECT_EQ(messageOf([&] { zip.open(text(m_dir / "no" / "new.zip"), VZip::createNew); }),
              (u"Unable to open zip file " + text(m_dir / "no" / "new.zip") + u". (errorCode = 11)").toUtf8());
    EXPECT_FALSE(zip.isOpen());
    zip.open(text(archive), VZip::createNew);
    zip.writeBufferToFile(u"one.txt", bytesOf("1"));
    EXPECT_EQ(messageOf([&] { zip.writeBufferToFile(u"one.txt", bytesOf("2")); }),
              (u"Unable to extract file 'one.txt' in zip file '" + text(archive) + u"'.").toUtf8());
    EXPECT_EQ(messageOf([&] { zip.addNewFile(text(m_dir / "none.txt")); }),
              (u"Unable to find file '" + text(m_dir / "none.txt") + u".").toUtf8());
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(messageOf([&] { zip.extractFileToBuffer(u"two.txt", bytes); }),
              (u"Unable to find file 'two.txt' in zip file '" + text(archive) + u"'.").toUtf8());
}

TEST_F(VZipTest, CloseRaisesWhenTheArchiveCannotBeWritten) {
    orv::test::writeFileBytes(m_dir / "gone.txt", "soon gone");
    VZip zip;
    zip.open(text(m_dir / "b.zip"), VZip::createNew);
    EXPECT_TRUE(zip.addNewFile(text(m_dir / "gone.txt")));
    fs::remove(m_dir / "gone.txt");
    EXPECT_THAT(messageOf([&] { zip.close(); }), HasSubstr("Unable to add file 'b.zip' into zip file"));
    EXPECT_FALSE(zip.isOpen());
}

TEST_F(VZipTest, TheDestructorLogsAFailedWrite) {
    orv::test::writeFileBytes(m_dir / "gone.txt", "soon gone");
    ScopedLogCapture capture(VLogger::getLogger(u"VZip"), VLogger::Trace);
    {
        VZip zip;
        zip.open(text(m_dir / "c.zip"), VZip::createNew);
        zip.addNewFile(text(m_dir / "gone.txt"));
        fs::remove(m_dir / "gone.txt");
    }
    const auto messages = capture.getMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_THAT(messages[0].toUtf8(), HasSubstr("Unable to add file 'c.zip' into zip file"));
    EXPECT_FALSE(fs::exists(m_dir / "c.zip"));
}

class RefuseAll : public NameFilter {
public:
    bool accept(const InternationalString& /*name*/) override { return false; }
};

TEST_F(VZipTest, ExtractingAllRecreatesFoldersAndHonoursTheFilter) {
    fs::create_directories(m_dir / "src" / "logs" / "old");
    orv::test::writeFileBytes(m_dir / "src" / "top.txt", "top");
    orv::test::writeFileBytes(m_dir / "src" / "logs" / "a.log", "a");
    ASSERT_EQ(run("cd " + quoted(m_dir / "src") + " && zip -q -r ../tree.zip .").status, 0);
    VZip zip;
    zip.open(text(m_dir / "tree.zip"), VZip::openReadOnly);

    RefuseAll refuseAll;
    zip.extractAllFilesToDirectory(text(m_dir / "filtered"), &refuseAll);
    EXPECT_TRUE(fs::is_directory(m_dir / "filtered" / "logs" / "old"));
    EXPECT_FALSE(fs::exists(m_dir / "filtered" / "top.txt"));

    zip.extractAllFilesToDirectory(text(m_dir / "all"), nullptr);
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "all" / "logs" / "a.log"), "a");
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "all" / "top.txt"), "top");

    zip.extractFileToFile(u"logs/a.log", text(m_dir / "flat"));
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "flat" / "a.log"), "a");
}

// Accepts only the names that begin with its prefix.
class AcceptPrefix : public NameFilter {
public:
    explicit AcceptPrefix(std::u16string prefix) : m_prefix(std::move(prefix)) {}
    bool accept(const InternationalString& name) override { return name.starts_with(m_prefix); }

private:
    std::u16string m_prefix;
};

TEST_F(VZipTest, RefusedFilesLeaveNoTrace) {
    // Without folder entries, as many tools write archives; one name no honest archive holds.
    const std::string script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for name in ('kept/a.txt', 'refused/b.txt', '../outside.txt'):\n"
        "        z.writestr(name, name)\n";
    orv::test::writeFileBytes(m_dir / "make.py", script);
    ASSERT_EQ(run("/usr/bin/python3 " + quoted(m_dir / "make.py") + " " + quoted(m_dir / "mixed.zip")).status,
              0);
    VZip zip;
    zip.open(text(m_dir / "mixed.zip"), VZip::openReadOnly);
    AcceptPrefix keptOnly(u"kept/");
    zip.extractAllFilesToDirectory(text(m_dir / "out"), &keptOnly);
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "out" / "kept" / "a.txt"), "kept/a.txt");
    EXPECT_FALSE(fs::exists(m_dir / "out" / "refused"));
    EXPECT_FALSE(fs::exists(m_dir / "outside.txt"));
}

TEST_F(VZipTest, HostileEntriesStayOutOfOtherFolders) {
    // Names no honest archive holds, written with Python's zipfile.
    const fs::path archive = m_dir / "hostile.zip";
    const std::string script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for name in sys.argv[2:]:\n"
        "        z.writestr(name, 'owned')\n";
    orv::test::writeFileBytes(m_dir / "make.py", script);
    fs::create_directories(m_dir / "target");
    for (const char* name : {"../escaped.txt", "/tmp/absolute-orv-test.txt", "a/../../escaped.txt",
                             "..\\\\escaped.txt", "C:/x.txt"}) {
        SCOPED_TRACE(name);
        fs::remove(archive);
        ASSERT_EQ(
            run("/usr/bin/python3 " + quoted(m_dir / "make.py") + " " + quoted(archive) + " '" + name + "'")
                .status,
            0);
        VZip zip;
        zip.open(text(archive), VZip::openReadOnly);
        EXPECT_THAT(messageOf([&] { zip.extractAllFilesToDirectory(text(m_dir / "target"), nullptr); }),
                    HasSubstr("Unable to extract file"));
    }
    EXPECT_FALSE(fs::exists(m_dir / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute-orv-test.txt"));

    // A symbolic link stored in the archive is refused.
    fs::create_directories(m_dir / "links");
    fs::create_symlink("/etc/passwd", m_dir / "links" / "passwd");
    ASSERT_EQ(run("cd " + quoted(m_dir / "links") + " && zip -q -y ../links.zip passwd").status, 0);
    VZip links;
    links.open(text(m_dir / "links.zip"), VZip::openReadOnly);
    EXPECT_THAT(messageOf([&] { links.extractAllFilesToDirectory(text(m_dir / "target"), nullptr); }),
                HasSubstr("Unable to extract file 'passwd'"));
    EXPECT_THAT(messageOf([&] { links.extractFileToFile(u"passwd", text(m_dir / "target")); }),
                HasSubstr("Unable to extract file 'passwd'"));
    EXPECT_FALSE(fs::exists(m_dir / "target" / "passwd"));

    // A folder of the target that links elsewhere does not carry entries out.
    fs::create_directories(m_dir / "elsewhere");
    fs::create_directories(m_dir / "linked");
    fs::create_directory_symlink(m_dir / "elsewhere", m_dir / "linked" / "sub");
    fs::remove(archive);
    ASSERT_EQ(
        run("/usr/bin/python3 " + quoted(m_dir / "make.py") + " " + quoted(archive) + " sub/file.txt").status,
        0);
    VZip through;
    through.open(text(archive), VZip::openReadOnly);
    EXPECT_THAT(messageOf([&] { through.extractAllFilesToDirectory(text(m_dir / "linked"), nullptr); }),
                HasSubstr("Unable to extract file"));
    EXPECT_FALSE(fs::exists(m_dir / "elsewhere" / "file.txt"));

    // Nor is a folder made there for an entry further down.
    fs::remove(archive);
    ASSERT_EQ(run("/usr/bin/python3 " + quoted(m_dir / "make.py") + " " + quoted(archive) +
                  " sub/deeper/file.txt")
                  .status,
              0);
    VZip deeper;
    deeper.open(text(archive), VZip::openReadOnly);
    EXPECT_THAT(messageOf([&] { deeper.extractAllFilesToDirectory(text(m_dir / "linked"), nullptr); }),
                HasSubstr("Unable to extract file"));
    EXPECT_FALSE(fs::exists(m_dir / "elsewhere" / "deeper"));
}

TEST_F(VZipTest, DeclaredSizesAreCapped) {
    const fs::path archive = m_dir / "big.zip";
    {
        VZip zip;
        zip.open(text(archive), VZip::createNew);
        zip.writeBufferToFile(u"big.bin", std::vector<std::uint8_t>(1000, 7));
    }
    VZip zip;
    zip.open(text(archive), VZip::openReadOnly);
    zip.setMaxEntrySize(999);
    std::vector<std::uint8_t> bytes;
    EXPECT_THAT(messageOf([&] { zip.extractFileToBuffer(u"big.bin", bytes); }),
                HasSubstr("Unable to extract"));
    EXPECT_THAT(messageOf([&] { zip.extractFileToFile(u"big.bin", text(m_dir / "out")); }),
                HasSubstr("Unable to extract"));
    EXPECT_FALSE(fs::exists(m_dir / "out" / "big.bin"));
    zip.setMaxEntrySize(1000);
    zip.extractFileToBuffer(u"big.bin", bytes);
    EXPECT_EQ(bytes.size(), 1000U);
}

}  // namespace
