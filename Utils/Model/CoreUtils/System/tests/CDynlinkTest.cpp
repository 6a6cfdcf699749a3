#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Process/DynamicLibrary.h"
#include "Utils/Model/CoreUtils/System/CDynlink.h"
#include "testsupport/TempDir.h"

namespace {

constexpr const char16_t* kTestLib = u"OrvSystemTestLib.dll";
const std::string kTestLibFile = std::string(ORV_BIN_DIR) + "/libOrvSystemTestLib.so";

int stubAnswer() { return -7; }

}  // namespace

TEST(LibraryNamesTest, DllNamesMapToSharedObjectsInOnePlace) {
    const std::string own = orv::platform::programFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(orv::platform::libraryFileCandidates("Foo.dll"),
              (std::vector<std::string>{own + "/libFoo.so", own + "/Foo.so", "libFoo.so", "Foo.so"}));
    EXPECT_EQ(orv::platform::libraryFileCandidates("kernel32"),
              (std::vector<std::string>{own + "/libkernel32.so", own + "/kernel32.so", "libkernel32.so",
                                        "kernel32.so"}));
    EXPECT_EQ(orv::platform::libraryFileCandidates("dir\\Upgrade.DLL"),
              (std::vector<std::string>{"dir/libUpgrade.so", "dir/Upgrade.so"}));
    EXPECT_EQ(orv::platform::libraryFileCandidates("/opt/x/libz.so.1"), (std::vector<std::string>{"/opt/x/libz.so.1"}));
}

TEST(CDynlinkTest, MissingLibraryFailsOnceAndIsNotRetriedWithoutForce) {
    orv::test::TempDir dir;
    const std::string path = (dir / "Later.dll").string();
    CDynlinkLib lib(path.c_str(), CDynlinkLib::mode_normal);
    CDynlinkFunction<int()> answer(lib, "orvtest_answer", -1);
    EXPECT_EQ(lib.get_state(), CDynlinkLib::state_unloaded);

    EXPECT_EQ(answer(), -1);  // never calls through the missing address
    EXPECT_EQ(lib.get_state(), CDynlinkLib::state_not_found);
    EXPECT_EQ(lib.get_error(), orv::platform::kErrorModNotFound);
    EXPECT_EQ(answer.get_error(), orv::platform::kErrorModNotFound);

    // The library appears later: the remembered failure holds until a forced load.
    std::filesystem::copy_file(kTestLibFile, dir / "libLater.so");
    EXPECT_EQ(answer(), -1);
    EXPECT_EQ(lib.get_state(), CDynlinkLib::state_not_found);
    EXPECT_EQ(lib.load(static_cast<const char16_t*>(nullptr), true), CDynlinkLib::state_loaded);
    EXPECT_EQ(answer(), 42);

    std::string text;
    CDynlinkLib missing(u"NoSuchLibrary.dll", CDynlinkLib::mode_normal);
    missing.load();
    EXPECT_EQ(CDynlinkGetErr(missing).get_error(text), 126u);
    EXPECT_EQ(text.rfind("126: The specified module could not be found.", 0), 0u) << text;
}

TEST(CDynlinkTest, LenientLibraryWithAMissingFunctionIsStubbed) {
    CDynlinkLib lib(kTestLib, CDynlinkLib::mode_lenient);
    CDynlinkFunction<int(int, int)> add(lib, "orvtest_add");
    CDynlinkFunction<int()> missing(lib, "orvtest_missing", -1);

    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(lib.get_state(), CDynlinkLib::state_stubbed);
    EXPECT_TRUE(lib.is_loaded_or_stub());
    EXPECT_FALSE(lib.is_loaded());
    EXPECT_FALSE(missing.is_loaded_or_stub());
    EXPECT_EQ(missing.get_error(), orv::platform::kErrorProcNotFound);
    EXPECT_EQ(add.get_error(), 0u);

    EXPECT_EQ(missing(), -1);
    lib.set_throw(true);
    try {
        missing();
        ADD_FAILURE() << "no exception";
    } catch (CDynlinkSymbol* symbol) {
        EXPECT_STREQ(symbol->get_name(), "orvtest_missing");
        EXPECT_EQ(symbol->get_error(), orv::platform::kErrorProcNotFound);
    }
    EXPECT_EQ(add(1, 1), 2);

    // Freeing is refused and leaves it loaded.
    EXPECT_FALSE(lib.free());
    EXPECT_EQ(lib.get_state(), CDynlinkLib::state_stubbed);
}

TEST(CDynlinkTest, StubStandsInAndThrowModeTwoRefusesIt) {
    CDynlinkLib lib(kTestLib, CDynlinkLib::mode_lenient);
    CDynlinkFunction<int()> missing(lib, "orvtest_missing", -1);
    missing.set_stub(&stubAnswer);
    EXPECT_EQ(missing(), -7);
    EXPECT_TRUE(missing.is_loaded_or_stub());
    EXPECT_FALSE(missing.is_loaded());
    lib.set_throw(true);
    EXPECT_EQ(missing(), -7);
    lib.set_throw_mode(2);
    EXPECT_THROW(missing(), CDynlinkSymbol*);
}

TEST(CDynlinkTest, NormalLibraryLoadsFreesAndReloadsUnderAnotherName) {
    CDynlinkLib lib(kTestLib, CDynlinkLib::mode_normal);
    CDynlinkFunction<int()> answer(lib, "orvtest_answer");
    EXPECT_TRUE(lib.free());  // unloaded: true at once
    EXPECT_EQ(lib.load(), CDynlinkLib::state_loaded);
    EXPECT_TRUE(answer.is_loaded());
    std::string file;
    ASSERT_TRUE(lib.get_filename(file));
    EXPECT_EQ(std::filesystem::path(file).filename(), "libOrvSystemTestLib.so");

    EXPECT_EQ(lib.load(kTestLibFile.c_str()), CDynlinkLib::state_loaded);  // freed, then loaded again
    EXPECT_EQ(answer(), 42);
    EXPECT_TRUE(lib.free());
    EXPECT_EQ(lib.get_state(), CDynlinkLib::state_unloaded);
    EXPECT_FALSE(answer.is_loaded_or_stub());
    EXPECT_EQ(lib.get_module(), nullptr);
    ASSERT_TRUE(lib.get_filename(file));  // no module: the program's own file
    EXPECT_EQ(std::filesystem::path(file).filename(), "test_Utils_Model_CoreUtils_System");

    CDynlinkLib partial(kTestLib, CDynlinkLib::mode_normal);
    CDynlinkFunction<void()> gone(partial, "orvtest_gone");
    gone();  // no function: nothing is called
    EXPECT_EQ(partial.get_state(), CDynlinkLib::state_incomplete);
}

TEST(CDynlinkTest, AttachedLibraryIsFoundOnlyWhenAlreadyLoaded) {
    CDynlinkLib notThere(u"NoSuchLibrary.dll", CDynlinkLib::mode_attached);
    CDynlinkFunction<int()> none(notThere, "orvtest_answer", -1);
    EXPECT_EQ(none(), -1);
    EXPECT_EQ(notThere.get_state(), CDynlinkLib::state_not_found);
    EXPECT_FALSE(CDynlinkGetErr(notThere).is_loaded());

    CDynlinkLib owner(kTestLib, CDynlinkLib::mode_normal);
    ASSERT_EQ(owner.load(), CDynlinkLib::state_loaded);
    CDynlinkLib attached(kTestLibFile.c_str(), CDynlinkLib::mode_attached);
    CDynlinkFunction<int(int, int)> add(attached, "orvtest_add");
    EXPECT_EQ(add(20, 22), 42);
    EXPECT_EQ(attached.get_state(), CDynlinkLib::state_loaded);
    EXPECT_FALSE(attached.free());
}

TEST(CDynlinkTest, UnknownModeIsReported) {
    CDynlinkLib lib(kTestLib, static_cast<CDynlinkLib::mode>(7));
    EXPECT_EQ(lib.load(), CDynlinkLib::state_bad_mode);
}
