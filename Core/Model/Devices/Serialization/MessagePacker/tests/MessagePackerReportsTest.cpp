// What the converters report and tell listeners: a value too wide for its field is
// reported once, and storing a field into a parameter notifies exactly when the value
// changes, also when a listener stores another field meanwhile.
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>

namespace {

using Impl = MessagePackerImpl;

class ChangeCounter : public VParamListener {
public:
    explicit ChangeCounter(std::function<void()> onChange = {}) : m_onChange(std::move(onChange)) {}
    void paramChanged(VParam&) override {
        ++changes;
        if (m_onChange) {
            m_onChange();
        }
    }
    int changes = 0;

private:
    std::function<void()> m_onChange;
};

std::size_t countLinesHolding(const ScopedLogCapture& capture, std::u16string_view text) {
    std::size_t count = 0;
    for (const auto& line : capture.getLines()) {
        count += line.message.find(text) != InternationalString::npos ? 1 : 0;
    }
    return count;
}

TEST(MessagePackerReports, AValueTooWideForItsFieldIsReportedOnce) {
    const IntegerParamInfo levelInfo(9, 0, 0, 0, u"Level", false, false, -100000, 100000);
    const IntegerParam plain(levelInfo, 70000);
    // Not a plain integer, so it takes the general path of the conversion.
    const BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), true);
    const SparseStringMapper mapper(StringMapper::StringList{u"Off", u"Wide"}, {0, 300});
    const EnumParamInfo modeInfo(7, mapper, 0, 0, 0, u"Mode", false, false, false);
    const EnumParam mode(modeInfo, 300);

    struct Case {
        const char* what;
        std::function<bool()> convert;
        const char16_t* logged;
    };
    const Case cases[] = {
        {"plain integer", [&] { return Impl::intFromData(plain, 2, "unsigned short").has_value(); },
         u"(70000) larger than serialization field"},
        {"bool in a zero-byte field", [&] { return Impl::intFromData(flag, 0, "char").has_value(); },
         u"larger than serialization field"},
        {"enumeration", [&] { return Impl::enumFromData(mode, 1, "unsigned char").has_value(); },
         u"enum param '"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log(VLogger::getLogger(u"Devices"), VLogger::Trace);
        AssertionCapture assertions;
        EXPECT_FALSE(c.convert()) << c.what;
        EXPECT_EQ(assertions.count(), 1U) << c.what;
        EXPECT_EQ(countLinesHolding(log, c.logged), 1U) << c.what;
    }
}

TEST(MessagePackerReports, StoringAnIntegerNotifiesOnlyAChange) {
    const IntegerParamInfo levelInfo(9, 0, 0, 0, u"Level", false, false, 0, 100);
    IntegerParam level(levelInfo, 40);
    ChangeCounter counter;
    level.addVParamListener(counter);

    EXPECT_TRUE(Impl::dataFromInt(level, 40));
    EXPECT_EQ(counter.changes, 0);
    EXPECT_TRUE(Impl::dataFromInt(level, 41));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_FALSE(Impl::dataFromInt(level, 101));
    EXPECT_EQ(level.getValue(), 41);

    // An empty parameter given the value it held before is no longer empty, and says so.
    level.clear();
    const int before = counter.changes;
    EXPECT_TRUE(Impl::dataFromInt(level, 41));
    EXPECT_FALSE(level.isEmpty());
    EXPECT_EQ(counter.changes, before + 1);
    level.removeVParamListener(counter);
}

TEST(MessagePackerReports, StoringAFlagOrATextNotifiesOnlyAChange) {
    BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), true);
    StringParam name(StringParam::getUnassociatedStringParamInfo(), u"abc", 0);
    ChangeCounter flagChanges;
    ChangeCounter nameChanges;
    flag.addVParamListener(flagChanges);
    name.addVParamListener(nameChanges);
    const std::array<std::uint8_t, 1> set{0x04};
    const std::array<std::uint8_t, 1> clear{0x00};
    const std::array<char, 4> same{'a', 'b', 'c', 0};
    const std::array<char, 4> other{'a', 'b', 'd', 0};

    EXPECT_TRUE(Impl::dataFromBitField(flag, set, 0x04, false));
    EXPECT_TRUE(Impl::dataFromCharArray(name, same));
    EXPECT_EQ(flagChanges.changes, 0);
    EXPECT_EQ(nameChanges.changes, 0);

    EXPECT_TRUE(Impl::dataFromBitField(flag, clear, 0x04, false));
    EXPECT_TRUE(Impl::dataFromCharArray(name, other));
    EXPECT_FALSE(flag.getValue());
    EXPECT_EQ(name.getValue(), u"abd");
    EXPECT_EQ(flagChanges.changes, 1);
    EXPECT_EQ(nameChanges.changes, 1);

    // An empty text given the text it held before is no longer empty.
    name.clear();
    const int before = nameChanges.changes;
    const std::array<char, 4> held{'a', 'b', 'd', 0};
    EXPECT_TRUE(Impl::dataFromCharArray(name, held));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(nameChanges.changes, before + 1);
    flag.removeVParamListener(flagChanges);
    name.removeVParamListener(nameChanges);
}

TEST(MessagePackerReports, CharacterFieldsStoredFromAListenerKeepTheirOwnText) {
    StringParam first(StringParam::getUnassociatedStringParamInfo(), u"", 0);
    StringParam second(StringParam::getUnassociatedStringParamInfo(), u"", 0);
    const std::array<char, 8> secondField{'i', 'n', 'n', 'e', 'r', 0, 'x', 'x'};
    ChangeCounter storesSecond([&] { EXPECT_TRUE(Impl::dataFromCharArray(second, secondField)); });
    first.addVParamListener(storesSecond);

    const std::array<char, 8> firstField{'o', 'u', 't', 'e', 'r', 'm', 'o', 's'};
    EXPECT_TRUE(Impl::dataFromCharArray(first, firstField));
    EXPECT_EQ(first.getValue(), u"outermos");
    EXPECT_EQ(second.getValue(), u"inner");
    EXPECT_EQ(storesSecond.changes, 1);

    // A byte outside ASCII refuses the field and leaves the text as it was.
    const std::array<char, 3> refused{'a', static_cast<char>(0xE9), 0};
    EXPECT_FALSE(Impl::dataFromCharArray(first, refused));
    EXPECT_EQ(first.getValue(), u"outermos");
    first.removeVParamListener(storesSecond);
}

}  // namespace
