#include "Core/Model/Devices/ParamObjs/DeviceLoadException.h"
#include "Core/Model/Devices/Serialization/DeviceSaveException.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/SStorage/SStorageFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<MapStringTable> fileTexts() {
    auto table = std::make_shared<MapStringTable>();
    table->setString(263, u"Unable to open configuration '%s'");
    table->setString(264, u"Unable to save configuration '%s'");
    return table;
}

TEST(ConfigurationFileExceptionTest, SaveFailuresNameTheFileAndTheReasonTheUserCanAct) {
    const ScopedStringTable texts(fileTexts());
    const SStorageFile file(InternationalString(u"/sites/North wing.orv"));
    const InternationalString saving = u"Unable to save configuration '/sites/North wing.orv'";
    const struct {
        HRESULT result;
        InternationalString message;
    } cases[] = {
        {STG_E_ACCESSDENIED, saving + u"\n\nAccess denied."},
        {STG_E_SHAREVIOLATION, saving + u"\n\nAnother user has the configuration open."},
        {STG_E_LOCKVIOLATION, saving + u"\n\nAnother user has the configuration open."},
        {STG_E_MEDIUMFULL, saving},
        {E_FAIL, saving},
    };
    for (const auto& c : cases) {
        const DeviceSaveException failure(file, c.result);
        EXPECT_EQ(failure.getMessageAsString(), c.message) << c.result;
        EXPECT_EQ(failure.getResult(), c.result);
    }
    EXPECT_EQ(InternationalString(DeviceSaveException(file, E_FAIL).getExceptionName()), u"DeviceSaveException");

    // Loading says the same whatever the result.
    const DeviceLoadException loading(file, STG_E_ACCESSDENIED);
    EXPECT_EQ(loading.getMessageAsString(), u"Unable to open configuration '/sites/North wing.orv'");
    EXPECT_EQ(InternationalString(loading.getExceptionName()), u"DeviceLoadException");
}

TEST(ConfigurationFileExceptionTest, ATextThatCannotTakeTheNameStillNamesTheFile) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(263, u"Cannot open %d");  // a translation with the wrong conversion
    const ScopedStringTable texts(table);
    const SStorageFile file(InternationalString(u"site.orv"));
    EXPECT_EQ(DeviceLoadException(file, E_FAIL).getMessageAsString(), u"'site.orv'");
    EXPECT_EQ(DeviceSaveException(file, STG_E_ACCESSDENIED).getMessageAsString(), u"'site.orv'\n\nAccess denied.");
}

}  // namespace
