#include "Utils/Model/DllLoader/DllLoader.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/DllLoader/tests/LibraryProbe.h"
#include "Utils/Model/Services/tests/RecordingClientServices.h"
#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using dllloader_test::isInProcess;
using services_test::RecordingClientServices;

InternationalString text(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

class TestLoader : public DllLoader {
public:
    using DllLoader::buildPath;
    using DllLoader::getBuildTypeSuffix;
    using DllLoader::getDllPath;
    using DllLoader::getVersion;
    using DllLoader::loadDll;
    using DllLoader::stripOutName;

    explicit TestLoader(const InternationalString& base = InternationalString(), const char16_t* directory = u"Plugins")
        : DllLoader(base), m_directory(directory) {}

    const char16_t* getDllTypeName() const override { return u"Plugins"; }
    const char16_t* getDirectoryName() const override { return m_directory; }
    bool isValidDllType(const LibraryHandle& /*library*/) const override { return m_acceptType; }
    bool addDll(const LibraryHandle& library, const char16_t* title) override {
        m_added.emplace_back(title);
        if (m_keep) {
            m_kept.push_back(library);
        }
        return m_addAnswer;
    }

    const char16_t* m_directory;
    bool m_acceptType = true;
    bool m_addAnswer = true;
    bool m_keep = true;
    std::vector<InternationalString> m_added;
    std::vector<LibraryHandle> m_kept;
};

class DllLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefaultClientServices::setSessions(m_user);
        fs::create_directories(m_folder);
    }
    void TearDown() override { DefaultClientServices::clearSessions(); }

    void install(const char* fileName) {
        fs::copy_file(fs::path(ORV_DLLLOADER_TESTLIB_DIR) / fileName, m_folder / fileName);
    }
    std::vector<InternationalString> loaderLines() const {
        std::vector<InternationalString> lines;
        for (const auto& line : m_log.getLines()) {
            lines.push_back(line.message);
        }
        return lines;
    }

    orv::test::TempDir m_temp;
    fs::path m_folder = m_temp / "Plugins";
    RecordingClientServices m_user;
    ScopedLogCapture m_log{VLogger::getLogger(DllLoader::kLoggerName), VLogger::Trace};
    ScopedLogCapture m_asserts{getAssertionLogger()};
};

TEST_F(DllLoaderTest, ScanTakesEveryLibraryOfThisBuildTypeAndReportsOtherVersionsOnce) {
    for (const char* name : {"AlphaU.so", "BetaU.so", "GammaUD.so", "lowercaseu.so", "NoVersionU.so"}) {
        install(name);
    }
    orv::test::writeFileBytes(m_folder / "BrokenU.so", "not a library");
    orv::test::writeFileBytes(m_folder / "ReadmeU.txt", "not a library either");

    TestLoader loader;
    loader.setPath(text(m_temp.path()).c_str());
    loader.loadAllDlls();

    EXPECT_THAT(loader.m_added, UnorderedElementsAre(u"AlphaU", u"BetaU", u"NoVersionU"));
    const InternationalString app = u"1.0.0.0";
    EXPECT_THAT(loaderLines(), UnorderedElementsAre(u"Unable to load DLL: BrokenU",
                                                    u"Dll BetaU version 1.0.1.0 does not match app version " + app,
                                                    u"Dll NoVersionU version 0.0.0.0 does not match app version " + app));

    // One report, the mismatched libraries in scan order.
    InternationalString expected = u"The following Plugins files are older than the application\nPlease upgrade them\n";
    for (const InternationalString& title : loader.m_added) {
        if (title != u"AlphaU") {
            expected += u"\t" + title + u"\n";
        }
    }
    ASSERT_EQ(1u, m_user.m_reports.size());
    EXPECT_EQ(expected, m_user.m_reports[0]);
    EXPECT_EQ(ClientServices::Error, m_user.m_kinds[0]);
    EXPECT_FALSE(m_user.m_modal[0]);
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

TEST_F(DllLoaderTest, AFolderWithoutLibrariesOfThisBuildTypeGivesNothing) {
    install("GammaUD.so");
    install("lowercaseu.so");
    TestLoader loader;
    loader.setPath(text(m_temp.path()).c_str());
    loader.loadAllDlls();
    TestLoader missingFolder;
    missingFolder.setPath(text(m_temp / "absent").c_str());
    missingFolder.loadAllDlls();
    EXPECT_TRUE(loader.m_added.empty());
    EXPECT_TRUE(missingFolder.m_added.empty());
    EXPECT_TRUE(m_user.m_reports.empty());
    EXPECT_TRUE(loaderLines().empty());
}

TEST_F(DllLoaderTest, ARefusedLibraryIsUnloadedAndNotAdded) {
    install("AlphaU.so");
    TestLoader loader;
    loader.setPath(text(m_temp.path()).c_str());
    loader.m_acceptType = false;
    loader.loadAllDlls();
    EXPECT_TRUE(loader.m_added.empty());
    EXPECT_THAT(loaderLines(), ElementsAre(u"Not a valid DLL type: AlphaU"));
    EXPECT_FALSE(isInProcess(m_folder / "AlphaU.so"));
}

TEST_F(DllLoaderTest, ALibraryStaysLoadedWhileItsTakerKeepsIt) {
    install("AlphaU.so");
    install("BetaU.so");
    TestLoader loader;
    loader.setPath(text(m_temp.path()).c_str());
    loader.m_addAnswer = false;
    loader.m_keep = false;
    loader.loadAllDlls();
    // Not taken: reported, still version-checked, and gone from the process.
    EXPECT_EQ(2u, m_asserts.getMessages().size());
    EXPECT_EQ(u"Assertion Failed [wasAdded]", m_asserts.getMessages()[0]);
    EXPECT_EQ(1u, m_user.m_reports.size());
    EXPECT_FALSE(isInProcess(m_folder / "AlphaU.so"));

    TestLoader keeper;
    keeper.setPath(text(m_temp.path()).c_str());
    keeper.loadAllDlls();
    EXPECT_TRUE(isInProcess(m_folder / "AlphaU.so"));
    keeper.m_kept.clear();
    EXPECT_FALSE(isInProcess(m_folder / "AlphaU.so"));
}

TEST_F(DllLoaderTest, LibrariesLoadByNameWithOrWithoutSuffix) {
    install("AlphaU.so");
    install("NoVersionU.so");
    TestLoader loader(text(m_temp.path()));  // the folder is worked out once the kind can name it
    EXPECT_EQ(text(m_folder), loader.getPath());
    const LibraryHandle bySuffix = loader.loadDll(u"AlphaU");
    const LibraryHandle byName = loader.loadDll(u"Alpha");
    ASSERT_NE(nullptr, bySuffix);
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(bySuffix->getPath(), byName->getPath());
    EXPECT_EQ(DllLoader::getApplicationVersion(), loader.getVersion(bySuffix));
    EXPECT_EQ(DllLoader::Version({0, 0, 0, 0}), loader.getVersion(loader.loadDll(u"NoVersion")));
    EXPECT_EQ(nullptr, loader.loadDll(u"Missing"));
}

TEST_F(DllLoaderTest, FolderIsTheBaseWithoutTrailingSeparatorsAndTheKindsDirectory) {
    TestLoader loader;
    loader.setPath(u"/opt/orv//");
    EXPECT_EQ(u"/opt/orv/Plugins", loader.getPath());
    EXPECT_EQ(u"/opt/orv/Plugins/EnglishU.so", loader.getDllPath(u"English.old"));
    EXPECT_EQ(u"/opt/orv/Plugins/Support/ExtraEnglishU.so", loader.getDllPath(u"Support\\ExtraEnglish"));
    // A name from a settings file cannot leave the folder: nothing survives from the first ".".
    EXPECT_EQ(u"/opt/orv/Plugins/U.so", loader.getDllPath(u"../../etc/evil"));

    TestLoader here(InternationalString(), u"");
    here.setPath(u"/opt/orv/");
    EXPECT_EQ(u"/opt/orv", here.getPath());

    here.setPath(u"");
    EXPECT_EQ(u"", here.getPath());
    here.loadAllDlls();
    ASSERT_EQ(2u, m_asserts.getMessages().size());
    EXPECT_EQ(u"Assertion Failed [!baseDir.empty()]", m_asserts.getMessages()[0]);
    EXPECT_EQ(u"Assertion Failed [!m_path.empty()]", m_asserts.getMessages()[1]);
}

TEST(DllLoaderNames, BuildTypeSuffixes) {
    struct Case {
        const char16_t* name;
        const char16_t* suffix;
        const char16_t* stripped;
    };
    const Case cases[] = {
        {u"EnglishU", u"U", u"English"}, {u"EnglishUD", u"UD", u"English"}, {u"English", nullptr, u"English"},
        {u"U", u"U", u""},               {u"englishu", nullptr, u"englishu"}, {u"", nullptr, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InternationalString(c.name).toUtf8());
        const char16_t* suffix = TestLoader::getBuildTypeSuffix(c.name);
        EXPECT_EQ(InternationalString(c.suffix), InternationalString(suffix));
        EXPECT_EQ(c.suffix == nullptr, suffix == nullptr);
        EXPECT_EQ(InternationalString(c.stripped), TestLoader::stripOutName(c.name));
    }
}

}  // namespace
