#include "Utils/Model/AppSettings/tests/AppSettingsTestSupport.h"

#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace settings_test;

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::uint16_t kOwnerId = 2;
constexpr std::uint16_t kChannelsGroup = 42400;
constexpr std::uint16_t kChannelId = 60;

enum class Folder { Common, Program };

// One settings file as another program, an older version or an installer left it: the
// text stands inside the root "Settings" element, beside an entry of another program.
struct StoredFile {
    Folder folder;
    const char* name;
    std::string content;
};

const std::string kForeignEntry =
    "<paramObject name=\"OtherProgram\"><param name=\"Colour\" value=\"blue\"/></paramObject>";

std::string recentFile(const char* value) {
    return std::string("<param name=\"Path\" value=\"") + value + "\"/>";
}

std::string channels(const std::vector<int>& values) {
    std::string text = "<paramObject name=\"Channels\">";
    for (const int value : values) {
        text += "<param name=\"Channel\" value=\"" + std::to_string(value) + "\"/>";
    }
    return text + "</paramObject>";
}

// The settings of these tests all lie in the program's folder, in "settings.config": the
// recent-file list in the root, the text setting Owner in MiscOptions and the array
// Channel alone in its group Channels. No save writes a share of its own into
// "pcSpecificSettings.config" or into the common folder.
class ArraySettingsTest : public SettingsFilesTest {
protected:
    void store(const std::vector<StoredFile>& files) {
        for (const StoredFile& file : files) {
            orv::test::writeFileBytes(
                folderOf(file.folder) / file.name,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<paramObject name=\"Settings\">" + file.content +
                    kForeignEntry + "</paramObject>\n");
        }
    }

    const fs::path& folderOf(Folder folder) const {
        return folder == Folder::Common ? m_folders.common : m_folders.app;
    }

    std::unique_ptr<AppSettingsTree> start() {
        auto settings = makeSettings(m_folders, m_timer);
        settings->addChildAppSetting(
            std::make_unique<StringParamInfo>(kOwnerId, 0, -1, u"Owner", false, false, 0, 255, nullptr),
            VParamKey(kMiscOptions), 0);
        settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"Channels", kChannelsGroup),
                                AppSettings::UseParentScope);
        auto channel =
            std::make_unique<IntegerParamInfo>(kChannelId, 0, 0, -1, u"Channel", false, false, 0, 99);
        settings->addChildAppSetting(std::make_unique<ArrayParamInfo>(std::move(channel), 0, 0, 8),
                                     VParamKey(kChannelsGroup), 0);
        return settings;
    }

    static ArrayParam* channelArray(AppSettingsTree& settings) {
        auto* array =
            dynamic_cast<ArrayParam*>(settings.getEditableParam(VParamKey{kChannelsGroup, kChannelId}));
        EXPECT_NE(nullptr, array);
        return array;
    }

    static std::vector<InternationalString> channelTexts(AppSettingsTree& settings) {
        std::vector<InternationalString> texts;
        if (const ArrayParam* array = channelArray(settings)) {
            for (const ArrayParam::Element& element : *array) {
                texts.push_back(element->toString());
            }
        }
        return texts;
    }

    // Saves the settings as they are: Owner changes and changes back (the elements of an
    // array are not watched, so changing them alone saves nothing).
    static void save(AppSettingsTree& settings) {
        const VParamKey owner{kMiscOptions, kOwnerId};
        const InternationalString read = settings.getStringSetting(owner);
        settings.setStringSetting(owner, u"someone else");
        settings.setStringSetting(owner, read.c_str());
        ASSERT_TRUE(settings.saveSettingChanges());
    }

    ScopedLogCapture m_asserts{getAssertionLogger()};
};

struct ArrayCase {
    const char* name;
    std::vector<StoredFile> files;
    // As the files are joined when read: each file's elements go in at their own positions.
    std::vector<InternationalString> recentFiles;
    std::vector<InternationalString> channels;
};

void PrintTo(const ArrayCase& arrays, std::ostream* out) {
    *out << arrays.name;
}

const std::vector<ArrayCase> kCases = {
    {"OnlyInAFileTheProgramReadsButNeverWrites",
     {{Folder::Program, "pcSpecificSettings.config", recentFile("/b")}},
     {u"/b"},
     {}},
    {"InThatFileAndInTheFileTheArrayIsSavedTo",
     {{Folder::Program, "pcSpecificSettings.config", recentFile("/b")},
      {Folder::Program, "settings.config", recentFile("/a")}},
     {u"/a", u"/b"},
     {}},
    {"InTheCommonAndInTheProgramsFolder",
     {{Folder::Common, "settings.config", recentFile("/a") + recentFile("/b")},
      {Folder::Program, "settings.config", recentFile("/c")}},
     {u"/c", u"/a", u"/b"},
     {}},
    {"InsideAGroupInBothFilesOfTheProgramsFolder",
     {{Folder::Program, "pcSpecificSettings.config", channels({3, 4})},
      {Folder::Program, "settings.config", channels({7})}},
     {},
     {u"7", u"3", u"4"}},
};

class SettingsArrayMergeTest : public ArraySettingsTest, public ::testing::WithParamInterface<ArrayCase> {};

TEST_P(SettingsArrayMergeTest, AnArrayReadSavedUnchangedAndReadAgainKeepsItsElements) {
    const ArrayCase& arrays = GetParam();
    store(arrays.files);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        auto settings = start();
        EXPECT_THAT(settings->getRecentFiles(), ElementsAreArray(arrays.recentFiles));
        EXPECT_THAT(channelTexts(*settings), ElementsAreArray(arrays.channels));
        save(*settings);
    }
    for (const StoredFile& file : arrays.files) {
        SCOPED_TRACE((folderOf(file.folder) / file.name).string());
        EXPECT_THAT(readFile(folderOf(file.folder), file.name), HasSubstr("name=\"Colour\" value=\"blue\""));
    }
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(ArraysInSeveralFiles, SettingsArrayMergeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ArrayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ArraySettingsTest, AnArrayEmptiedReadsBackEmptyWhereverItWasRead) {
    store({{Folder::Program, "pcSpecificSettings.config", channels({3})},
           {Folder::Program, "settings.config", channels({4})}});
    {
        auto settings = start();
        ArrayParam* array = channelArray(*settings);
        ASSERT_NE(nullptr, array);
        EXPECT_EQ(2, array->getSize());
        array->setSize(0);
        save(*settings);
    }
    EXPECT_THAT(channelTexts(*start()), IsEmpty());
    EXPECT_THAT(readFile(m_folders.app, "pcSpecificSettings.config"),
                HasSubstr("name=\"Colour\" value=\"blue\""));
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

}  // namespace
