// Saving and copying files never sets the process's umask, not even for a moment: another
// thread that creates a file or folder meanwhile would get it with the wrong permissions
// (world-writable, with the mask briefly 0). A child process runs the saves under a
// seccomp filter that ends it at the first umask call, so one call anywhere is caught,
// however short the moment it lasts.
#include "Utils/Model/CoreUtils/Files/RegularFileCopy.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

#if defined(__x86_64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kAuditArch = 0;
#endif

constexpr int kFilterUnavailable = 77;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

// From here on, a umask call ends the process with SIGSYS; every other call goes on.
bool forbidUmask() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_umask, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs the work in a child process that may not call umask; its wait status. The work's
// false ends the child with exit code 1.
int statusOfRunWithoutUmask(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!forbidUmask()) {
            ::_exit(kFilterUnavailable);
        }
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return status;
}

}  // namespace

TEST(SaveLeavesUmaskAlone, SavesAndCopiesNeverSetTheUmask) {
    if (kAuditArch == 0) {
        GTEST_SKIP() << "no seccomp architecture known for this build";
    }
    // The filter catches a umask call: without this, a filter that caught nothing would
    // pass the test below.
    const int caught = statusOfRunWithoutUmask([] {
        ::umask(::umask(0));
        return true;
    });
    if (WIFEXITED(caught) && WEXITSTATUS(caught) == kFilterUnavailable) {
        GTEST_SKIP() << "seccomp filters are not available here";
    }
    ASSERT_TRUE(WIFSIGNALED(caught) && WTERMSIG(caught) == SIGSYS) << caught;

    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "existing.txt", "old");
    fs::create_directory(dir / "source");
    orv::test::writeFileBytes(dir / "source" / "a.txt", "A");
    // Nothing in this process has saved a file yet, so a mask that is read once and kept
    // would be read in the child too.
    const int saved = statusOfRunWithoutUmask([&] {
        SafeFileWriter::Options privateFile;
        privateFile.permissions = 0600;
        return SafeFileWriter::saveFile(U(dir / "new.txt"), "new") &&
               SafeFileWriter::saveFile(U(dir / "existing.txt"), "replaced") &&
               SafeFileWriter::saveFile(U(dir / "private.key"), "secret", privateFile) &&
               FileMethods::saveAsUTF8(InternationalString(u"text"), U(dir / "text.txt").c_str()).empty() &&
               copyRegularFile(U(dir / "source" / "a.txt"), U(dir / "copy.txt"), true) == 0;
    });
    EXPECT_TRUE(WIFEXITED(saved) && WEXITSTATUS(saved) == 0) << saved;
    EXPECT_EQ(orv::test::readFileBytes(dir / "new.txt"), "new");
    EXPECT_EQ(orv::test::readFileBytes(dir / "existing.txt"), "replaced");
    EXPECT_EQ(orv::test::readFileBytes(dir / "private.key"), "secret");
    EXPECT_EQ(orv::test::readFileBytes(dir / "text.txt"), "text");
    EXPECT_EQ(orv::test::readFileBytes(dir / "copy.txt"), "A");
}
