// A copy into a folder writes inside that folder only: a subfolder of the target that is a
// symbolic link, there from the start or put in a subfolder's place during the copy, never
// leads a file outside it.
#include "Platform/Posix/FileCallInterceptor.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/Lists/Files/DirectoryListMethods.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::test::readFileBytes;
using orv::test::writeFileBytes;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class CopyIntoLinkedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        writeFileBytes(m_source / "a.txt", "A");
        fs::create_directories(m_source / "sub" / "deeper");
        writeFileBytes(m_source / "sub" / "c.txt", "C");
        writeFileBytes(m_source / "sub" / "deeper" / "d.txt", "D");
        // What a write through a link would replace or add to.
        writeFileBytes(m_outside / "c.txt", "outside");
        writeFileBytes(m_outside / "d.txt", "outside");
    }
    void copy(bool overwrite) {
        FileMethods::copyDirectoryContents(U(m_source.path()).c_str(), U(m_target.path()).c_str(), true, overwrite);
    }
    void expectOutsideUntouched() {
        EXPECT_EQ(namesIn(m_outside.path()), (std::vector<std::string>{"c.txt", "d.txt"}));
        EXPECT_EQ(readFileBytes(m_outside / "c.txt"), "outside");
        EXPECT_EQ(readFileBytes(m_outside / "d.txt"), "outside");
    }

    orv::test::TempDir m_source;
    orv::test::TempDir m_target;
    orv::test::TempDir m_outside;
};

}  // namespace

TEST_F(CopyIntoLinkedFolder, ALinkedSubfolderOfTheTargetIsRefusedNotWrittenThrough) {
    // The link as the target's own subfolder, and one level further down.
    for (const bool deeper : {false, true}) {
        for (const bool overwrite : {true, false}) {
            SCOPED_TRACE(std::string(deeper ? "sub/deeper" : "sub") + (overwrite ? ", overwrite" : ""));
            fs::remove_all(m_target.path());
            fs::create_directories(m_target / "sub");
            const fs::path link = deeper ? m_target / "sub" / "deeper" : m_target / "sub";
            fs::remove(link);
            fs::create_directory_symlink(m_outside.path(), link);

            EXPECT_THROW(copy(overwrite), CreateDirException);
            expectOutsideUntouched();
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }
}

TEST_F(CopyIntoLinkedFolder, ASubfolderReplacedByALinkDuringTheCopyStillGetsTheFiles) {
    // The moment the first file of "sub" is about to be made, "sub" is moved away and a
    // link to the outside folder takes its name: the files go on into the folder the copy
    // opened, wherever it now is.
    fs::create_directory(m_target / "sub");
    bool swapped = false;
    {
        const orv::posix::ScopedFileCallInterceptor swap([&](orv::posix::FileCall call, const std::string& path) {
            if (!swapped && call == orv::posix::FileCall::createTemporary &&
                fs::path(path).parent_path().filename() == "sub") {
                swapped = true;
                fs::rename(m_target / "sub", m_target / "moved");
                fs::create_directory_symlink(m_outside.path(), m_target / "sub");
            }
            return 0;
        });
        copy(true);
    }
    ASSERT_TRUE(swapped);
    expectOutsideUntouched();
    EXPECT_EQ(readFileBytes(m_target / "a.txt"), "A");
    EXPECT_EQ(readFileBytes(m_target / "moved" / "c.txt"), "C");
    EXPECT_EQ(readFileBytes(m_target / "moved" / "deeper" / "d.txt"), "D");
}
