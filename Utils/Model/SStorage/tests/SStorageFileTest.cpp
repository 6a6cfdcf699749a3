#include "Utils/Model/SStorage/SSDirList.h"
#include "Utils/Model/SStorage/SSOpenFile.h"
#include "Utils/Model/SStorage/SSRecvStream.h"
#include "Utils/Model/SStorage/SSSendStream.h"
#include "Utils/Model/SStorage/SSStreamException.h"
#include "Utils/Model/SStorage/SStorageFile.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class SStorageFileTest : public ::testing::Test {
protected:
    InternationalString pathOf(const char* name) const {
        return InternationalString::fromUtf8((m_dir / name).string());
    }

    // A new compound file with \A\Sub\ and a 10-byte stream \A\Data.
    std::unique_ptr<SStorageFile> makeSample(const char* name = "sample.stg") {
        auto file = std::make_unique<SStorageFile>(pathOf(name));
        EXPECT_EQ(file->open(SStorageFile::createReplace), S_OK);
        EXPECT_EQ(file->createDirectory(u"A"), S_OK);
        EXPECT_EQ(file->setCurrentDirectory(u"A"), S_OK);
        EXPECT_EQ(file->createDirectory(u"Sub"), S_OK);
        SSSendStream out(*file, u"Data");
        out << std::int32_t{1} << std::int32_t{2} << std::int16_t{3};
        return file;
    }

    static InternationalString current(const SStorageFile& file) {
        InternationalString path;
        file.getCurrentDirectory(path);
        return path;
    }

    orv::test::TempDir m_dir;
};

TEST_F(SStorageFileTest, OperationsBeforeOpenFail) {
    SStorageFile file(pathOf("never.stg"));
    std::unique_ptr<SSOpenFile> openFile;
    EXPECT_EQ(file.createFile(u"x", SStorageFile::createNew, openFile), E_FAIL);
    EXPECT_EQ(file.createDirectory(u"x"), E_FAIL);
    EXPECT_EQ(file.getOpenMode(), 0U);
    EXPECT_EQ(file.open(7), E_FAIL);
}

TEST_F(SStorageFileTest, OpenTypesCreateReplaceAndOpen) {
    makeSample();
    SStorageFile createNew(pathOf("sample.stg"));
    EXPECT_EQ(createNew.open(SStorageFile::createNew), STG_E_FILEALREADYEXISTS);

    {
        SStorageFile reopened(pathOf("sample.stg"));
        ASSERT_EQ(reopened.open(SStorageFile::openExisting), S_OK);
        EXPECT_EQ(reopened.getOpenMode(), 0x12U);
        EXPECT_FALSE(reopened.isReadOnly());
        EXPECT_EQ(reopened.setCurrentDirectory(u"\\A\\Sub"), S_OK);
    }
    {
        SStorageFile replaced(pathOf("sample.stg"));
        ASSERT_EQ(replaced.open(SStorageFile::createReplace), S_OK);
        SSDirList list;
        EXPECT_EQ(replaced.getDirectoryList(list), S_OK);
        EXPECT_TRUE(list.getList().empty());
    }
    SStorageFile noFolder(pathOf("no/such/folder.stg"));
    EXPECT_EQ(noFolder.open(SStorageFile::createNew), STG_E_PATHNOTFOUND);
    SStorageFile missing(pathOf("missing.stg"));
    EXPECT_EQ(missing.open(SStorageFile::openExisting), STG_E_FILENOTFOUND);
    orv::test::writeFileBytes(m_dir / "text.stg", "not a compound file at all");
    SStorageFile text(pathOf("text.stg"));
    EXPECT_EQ(text.open(SStorageFile::openExisting), STG_E_FILEALREADYEXISTS);
}

TEST_F(SStorageFileTest, OneHolderAtATime) {
    auto holder = makeSample();
    SStorageFile second(pathOf("sample.stg"));
    EXPECT_EQ(second.open(SStorageFile::openExisting), STG_E_SHAREVIOLATION);
    EXPECT_EQ(second.open(SStorageFile::createReplace), STG_E_SHAREVIOLATION);
    holder.reset();
    EXPECT_EQ(second.open(SStorageFile::openExisting), S_OK);
}

// What a user without write access sees; run in a child process under an unprivileged
// user when the tests run as the super-user, whom file permissions do not bind.
int checkReadOnlyOpen(const InternationalString& path) {
    SStorageFile file(path);
    if (file.open(SStorageFile::openExisting) != S_OK) {
        return 1;
    }
    if (!file.isReadOnly() || file.getOpenMode() != 0x10U) {
        return 2;
    }
    std::unique_ptr<SSOpenFile> openFile;
    if (file.createFile(u"New", SStorageFile::createNew, openFile) != STG_E_ACCESSDENIED ||
        openFile != nullptr) {
        return 3;
    }
    if (file.createFile(u"Data", SStorageFile::openExisting, openFile) != STG_E_FILENOTFOUND ||
        file.setCurrentDirectory(u"A") != S_OK ||
        file.createFile(u"Data", SStorageFile::openExisting, openFile) != S_OK) {
        return 4;
    }
    std::uint32_t size = 0;
    return openFile->getSize(size) == S_OK && size == 10U && openFile->setSize(2) == STG_E_ACCESSDENIED ? 0
                                                                                                        : 5;
}

// Runs check as an unprivileged user: in a child process when the tests run as the
// super-user, whom file permissions do not bind.
int runWithoutPrivileges(const std::function<int()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return 11;
    }
    if (child == 0) {
        const uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(10);
        }
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return 12;
    }
    return WEXITSTATUS(status);
}

TEST_F(SStorageFileTest, ReadOnlyFileOpensReadOnly) {
    makeSample();
    ASSERT_EQ(::chmod((m_dir / "sample.stg").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0755), 0);
    EXPECT_EQ(runWithoutPrivileges([this] { return checkReadOnlyOpen(pathOf("sample.stg")); }), 0);
}

TEST_F(SStorageFileTest, WritableFileInAReadOnlyFolderOpensReadOnly) {
    // Every change replaces the file, which its folder must allow.
    fs::create_directories(m_dir / "locked");
    makeSample("locked/sample.stg");
    ASSERT_EQ(::chmod((m_dir / "locked" / "sample.stg").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((m_dir / "locked").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0755), 0);
    EXPECT_EQ(runWithoutPrivileges([this] { return checkReadOnlyOpen(pathOf("locked/sample.stg")); }), 0);
    ASSERT_EQ(::chmod((m_dir / "locked").c_str(), 0755), 0);
}

TEST_F(SStorageFileTest, CurrentDirectoryMoves) {
    auto file = makeSample();
    EXPECT_EQ(current(*file), u"\\A\\");
    EXPECT_EQ(file->setCurrentDirectory(u"Sub"), S_OK);
    EXPECT_EQ(current(*file), u"\\A\\Sub\\");
    EXPECT_EQ(file->setCurrentDirectory(u".."), S_OK);
    EXPECT_EQ(current(*file), u"\\A\\");
    EXPECT_EQ(file->setCurrentDirectory(u".."), S_OK);
    EXPECT_EQ(current(*file), u"\\");
    EXPECT_EQ(file->setCurrentDirectory(u".."), S_OK);
    EXPECT_EQ(current(*file), u"\\");
    // Up from the root stays at the root and the rest of the path still applies.
    EXPECT_EQ(file->setCurrentDirectory(u"..\\a\\sub"), S_OK);
    EXPECT_EQ(current(*file), u"\\a\\sub\\");
    EXPECT_EQ(file->setCurrentDirectory(u"\\Missing"), STG_E_FILENOTFOUND);
    EXPECT_EQ(current(*file), u"\\a\\sub\\");
    EXPECT_EQ(file->setCurrentDirectory(u"\\A\\Data"), STG_E_FILENOTFOUND);  // a stream is no directory
}

TEST_F(SStorageFileTest, CreateFileTypes) {
    auto file = makeSample();
    std::unique_ptr<SSOpenFile> openFile;
    EXPECT_EQ(file->createFile(u"Data", SStorageFile::createNew, openFile), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(openFile, nullptr);
    EXPECT_EQ(file->createFile(u"Nothing", SStorageFile::openExisting, openFile), STG_E_FILENOTFOUND);
    EXPECT_EQ(file->createFile(u"Sub", SStorageFile::openExisting, openFile), STG_E_FILENOTFOUND);
    EXPECT_EQ(file->createFile(u"a:b", SStorageFile::createNew, openFile), STG_E_INVALIDNAME);

    ASSERT_EQ(file->createFile(u"Data", SStorageFile::openExisting, openFile), S_OK);
    std::uint32_t size = 0;
    EXPECT_EQ(openFile->getSize(size), S_OK);
    EXPECT_EQ(size, 10U);
    EXPECT_EQ(openFile->getPath(), u"\\A\\Data");
    ASSERT_EQ(file->createFile(u"DATA", SStorageFile::createReplace, openFile), S_OK);
    EXPECT_EQ(openFile->getSize(size), S_OK);
    EXPECT_EQ(size, 0U);
}

TEST_F(SStorageFileTest, ListingDeletingAndRenaming) {
    auto file = makeSample();
    SSDirList list;
    ASSERT_EQ(file->getDirectoryList(list), S_OK);
    ASSERT_EQ(list.getList().size(), 2U);
    EXPECT_EQ(list.getList()[0]->name, u"Sub");  // shorter names first
    EXPECT_EQ(list.getList()[0]->type, SSFileInfo::typeStorage);
    EXPECT_NE(list.getList()[0]->creationTime, 0U);
    EXPECT_EQ(list.getList()[1]->size, 10U);
    EXPECT_TRUE(list.doesFileExist(u"Data"));
    EXPECT_FALSE(list.doesFileExist(u"data"));
    EXPECT_FALSE(list.doesFileExist(u"Sub"));
    EXPECT_EQ(list.getSubDirectoryCount(), 1U);
    ASSERT_NE(list.getFirstDirectoryName(), nullptr);
    EXPECT_EQ(*list.getFirstDirectoryName(), u"Sub");

    EXPECT_EQ(file->createDirectory(u"Sub"), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(file->renameFile(u"Data", u"sub"), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(file->renameFile(u"Data", u"Values"), S_OK);
    EXPECT_EQ(file->renameFile(u"Data", u"Other"), STG_E_FILENOTFOUND);
    EXPECT_EQ(file->renameDirectory(u"Sub", u"SUB"), S_OK);  // a change of case only
    ASSERT_EQ(file->setCurrentDirectory(u"SUB"), S_OK);
    ASSERT_EQ(file->getDirectoryList(list), S_OK);
    EXPECT_TRUE(list.getList().empty());
    EXPECT_EQ(list.getFirstDirectoryName(), nullptr);
    ASSERT_EQ(file->setCurrentDirectory(u"\\"), S_OK);
    EXPECT_EQ(file->deleteDirectory(u"A"), S_OK);
    EXPECT_EQ(file->deleteDirectory(u"A"), STG_E_FILENOTFOUND);
    EXPECT_EQ(file->setCurrentDirectory(u"A"), STG_E_FILENOTFOUND);
}

TEST_F(SStorageFileTest, OpenFilePositions) {
    auto file = makeSample();
    std::unique_ptr<SSOpenFile> openFile;
    ASSERT_EQ(file->createFile(u"Data", SStorageFile::openExisting, openFile), S_OK);
    std::uint32_t position = 99;
    EXPECT_EQ(openFile->setIOPosition(2, -4), S_OK);
    EXPECT_EQ(openFile->getIOPosition(position), S_OK);
    EXPECT_EQ(position, 6U);
    EXPECT_EQ(openFile->setIOPosition(1, 3), S_OK);
    EXPECT_EQ(openFile->getIOPosition(position), S_OK);
    EXPECT_EQ(position, 9U);
    EXPECT_EQ(openFile->setIOPosition(0, -1), E_FAIL);
    EXPECT_EQ(openFile->getIOPosition(position), S_OK);
    EXPECT_EQ(position, 9U);
    EXPECT_EQ(openFile->setIOPosition(5, 0), E_FAIL);

    EXPECT_EQ(openFile->setSize(4), S_OK);
    std::uint32_t size = 0;
    EXPECT_EQ(openFile->getSize(size), S_OK);
    EXPECT_EQ(size, 4U);
}

TEST_F(SStorageFileTest, WriteFileWritesAtThePositionAndLeavesTheStream) {
    auto file = makeSample();
    std::unique_ptr<SSOpenFile> openFile;
    ASSERT_EQ(file->createFile(u"Twice", SStorageFile::createNew, openFile), S_OK);
    SendStream five;
    five << std::uint8_t{1} << std::uint8_t{2} << std::uint8_t{3} << std::uint8_t{4} << std::uint8_t{5};
    std::uint32_t written = 0;
    EXPECT_EQ(openFile->writeFile(five, written), S_OK);
    EXPECT_EQ(written, 5U);
    EXPECT_EQ(openFile->writeFile(five, written), S_OK);
    EXPECT_EQ(five.getSize(), 5);
    ASSERT_EQ(openFile->setIOPosition(0, 0), S_OK);
    SSRecvStream in(*openFile);
    EXPECT_THAT(*in.getData(-1, false), ElementsAre(1, 2, 3, 4, 5, 1, 2, 3, 4, 5));

    // The reader takes the stream's whole size from the position: past the start, bytes
    // are missing, which raises with the read's own (successful) result.
    ASSERT_EQ(openFile->setIOPosition(0, 5), S_OK);
    try {
        SSRecvStream rest(*openFile);
        FAIL() << "a short read must raise";
    } catch (const SSStreamException& exception) {
        EXPECT_EQ(exception.getResult(), S_OK);
        EXPECT_TRUE(exception.getThrowPointAsString().empty());  // routine: not marked, not logged
    }
}

TEST_F(SStorageFileTest, AChangeThatCannotBeSavedIsTakenBack) {
    // Each change fails to save while the file's folder is away; the file and what the
    // open storage file shows must both stay as they were.
    const std::vector<std::pair<const char*, std::function<HRESULT(SStorageFile&, SSOpenFile&)>>> changes = {
        {"create a directory", [](SStorageFile& f, SSOpenFile&) { return f.createDirectory(u"Lost"); }},
        {"create a stream",
         [](SStorageFile& f, SSOpenFile&) {
             std::unique_ptr<SSOpenFile> created;
             return f.createFile(u"Lost", SStorageFile::createNew, created);
         }},
        {"empty a stream",
         [](SStorageFile& f, SSOpenFile&) {
             std::unique_ptr<SSOpenFile> replaced;
             return f.createFile(u"Data", SStorageFile::createReplace, replaced);
         }},
        {"delete a stream", [](SStorageFile& f, SSOpenFile&) { return f.deleteFile(u"Data"); }},
        {"rename a directory", [](SStorageFile& f, SSOpenFile&) { return f.renameDirectory(u"Sub", u"Lost"); }},
        {"write a stream",
         [](SStorageFile&, SSOpenFile& data) {
             SendStream bytes;
             bytes << std::int32_t{-1};
             std::uint32_t written = 0;
             return data.writeFile(bytes, written);
         }},
        {"resize a stream", [](SStorageFile&, SSOpenFile& data) { return data.setSize(100); }},
    };
    fs::create_directories(m_dir / "folder");
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        auto file = makeSample("folder/sample.stg");
        std::unique_ptr<SSOpenFile> data;
        ASSERT_EQ(file->createFile(u"Data", SStorageFile::openExisting, data), S_OK);
        fs::rename(m_dir / "folder", m_dir / "away");
        EXPECT_TRUE(failed(change(*file, *data)));
        fs::rename(m_dir / "away", m_dir / "folder");

        SSDirList list;
        ASSERT_EQ(file->getDirectoryList(list), S_OK);
        ASSERT_EQ(list.getList().size(), 2U);
        EXPECT_EQ(list.getList()[0]->name, u"Sub");
        EXPECT_EQ(list.getList()[1]->name, u"Data");
        EXPECT_EQ(list.getList()[1]->size, 10U);
        // A later change saves the tree without the lost one.
        EXPECT_EQ(file->createDirectory(u"Later"), S_OK);
        file.reset();
        SStorageFile reopened(pathOf("folder/sample.stg"));
        ASSERT_EQ(reopened.open(SStorageFile::openExisting), S_OK);
        ASSERT_EQ(reopened.setCurrentDirectory(u"A"), S_OK);
        ASSERT_EQ(reopened.getDirectoryList(list), S_OK);
        ASSERT_EQ(list.getList().size(), 3U);
        EXPECT_EQ(list.getList()[2]->name, u"Later");
        SSRecvStream bytes(reopened, u"Data");
        EXPECT_EQ(bytes.getSize(), 10);
        std::int32_t first = 0;
        bytes >> first;
        EXPECT_EQ(first, 1);
    }
}

TEST_F(SStorageFileTest, StreamsWriteOnceAndReadBack) {
    {
        auto file = makeSample();
        std::unique_ptr<SSOpenFile> openFile;
        ASSERT_EQ(file->createFile(u"Log", SStorageFile::createNew, openFile), S_OK);
        SSSendStream out(*openFile);
        out << std::uint16_t{0xABCD};
        out.flush();
        out << std::uint8_t{0xEF};
        // The destructor writes only what the flush left.
    }
    SStorageFile file(pathOf("sample.stg"));
    ASSERT_EQ(file.open(SStorageFile::openExisting), S_OK);
    ASSERT_EQ(file.setCurrentDirectory(u"\\A\\"), S_OK);
    SSRecvStream log(file, u"Log");
    EXPECT_THAT(*log.getData(-1, false), ElementsAre(0xCD, 0xAB, 0xEF));
    SSRecvStream data(file, u"data");
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int16_t c = 0;
    data >> a >> b >> c;
    EXPECT_EQ(a + b + c, 6);

    std::unique_ptr<SSOpenFile> empty;
    ASSERT_EQ(file.createFile(u"Empty", SStorageFile::createNew, empty), S_OK);
    SSRecvStream nothing(*empty);
    EXPECT_TRUE(nothing.isEmpty());

    try {
        SSRecvStream missing(file, u"Missing");
        FAIL() << "a missing stream must raise";
    } catch (const SSStreamException& exception) {
        EXPECT_EQ(exception.getResult(), STG_E_FILENOTFOUND);
        EXPECT_EQ(exception.getMessageAsString(),
                  u"Structured Storage Stream Exception. HRESULT = -2147287038");
    }
}

TEST_F(SStorageFileTest, AFailedWriteInTheDestructorIsLogged) {
    auto file = makeSample();
    std::unique_ptr<SSOpenFile> openFile;
    ASSERT_EQ(file->createFile(u"Late", SStorageFile::createNew, openFile), S_OK);
    ScopedLogCapture capture(VLogger::getLogger(u"SSSendStream"), VLogger::Trace);
    {
        SSSendStream out(*openFile);
        out << std::uint8_t{1};
        file.reset();  // the open file is detached: the final write fails
    }
    const auto messages = capture.getMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0],
              u"Unable to write the stream: Structured Storage Stream Exception. HRESULT = -2147467259");
}

TEST_F(SStorageFileTest, OpenFilesOutlivingTheirStorageFileFailCleanly) {
    auto file = makeSample();
    std::unique_ptr<SSOpenFile> openFile;
    ASSERT_EQ(file->createFile(u"Data", SStorageFile::openExisting, openFile), S_OK);
    file.reset();
    std::uint32_t size = 0;
    EXPECT_EQ(openFile->getSize(size), E_FAIL);
}

}  // namespace
