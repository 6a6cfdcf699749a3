#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/Streams/ValueTypeStreams.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VersionType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(ValueTypeStreams, VersionIsRotatedOnTheWire) {
    SendStream out;
    out << VersionType(5, 12, 0x0304) << TypeVer(0x0102, VersionType(1, 2, 3));
    EXPECT_THAT(*out.getData(-1, false),
                ElementsAre(0x03, 0x0C, 0x05, 0x04, 0x02, 0x01, 0x00, 0x02, 0x01, 0x03));
    RecvStream in(out, -1);
    VersionType version;
    TypeVer typeVer;
    in >> version >> typeVer;
    EXPECT_EQ(version, VersionType(5, 12, 0x0304));
    EXPECT_EQ(typeVer, TypeVer(0x0102, VersionType(1, 2, 3)));
}

TEST(ValueTypeStreams, TimeCarriesLowSecondsAndLowOffset) {
    SendStream out;
    out << TimeType(0x1'2345'6789LL, 60);
    EXPECT_THAT(*out.getData(-1, false), ElementsAre(0x89, 0x67, 0x45, 0x23, 60));

    RecvStream fresh(out, -1);
    TimeType time;
    fresh >> time;
    EXPECT_EQ(time.getSeconds(), 0x2345'6789LL);
    EXPECT_EQ(time.getDaylightSavingOffsetInMinutes(), 60);

    // Reading replaces only the low bits of a stamp that already holds a value.
    RecvStream again(StreamBytes{0x01, 0, 0, 0, 0x02});
    TimeType kept(0x7'0000'0000LL, 0x0100);
    again >> kept;
    EXPECT_EQ(kept.getSeconds(), 0x7'0000'0001LL);
    EXPECT_EQ(kept.getDaylightSavingOffsetInMinutes(), 0x0102);
}

TEST(ValueTypeStreams, DatesAndTheirDamagedForms) {
    SendStream out;
    out << DateOnlyType(31, 12, 2019) << DateOnlyType() << DateOnlyType(1, 1, 1872) << DateOnlyType(31, 12, 2127)
        << DateOnlyType(1, 1, 2128) << DateOnlyType(31, 12, 1871);
    EXPECT_THAT(*out.getData(-1, false), ElementsAre(0x1F, 0x0C, 0x13, 0x00, 0, 0, 0, 0, 1, 1, 0x80, 0, 0x1F, 0x0C,
                                                     0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    struct Case {
        StreamBytes bytes;
        bool empty;
    };
    const Case cases[] = {
        {{0x1F, 0x0C, 0x13, 0x00}, false},
        {{0x00, 0x00, 0x00, 0x00}, true},
        {{0x1F, 0x02, 0x13, 0x00}, true},  // 31 February
        {{0x01, 0x0D, 0x13, 0x00}, true},  // month 13
        {{0x1F}, true},                    // the stream ends after the day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bytes " + testing::PrintToString(c.bytes));
        RecvStream in(c.bytes);
        DateOnlyType date(1, 1, 2001);
        EXPECT_NO_THROW(in >> date);
        EXPECT_EQ(date.isEmpty(), c.empty);
        EXPECT_TRUE(in.isEmpty());
    }
    RecvStream same(StreamBytes{0x01, 0x01, 0x01, 0x00});
    DateOnlyType unchanged(1, 1, 2001);
    same >> unchanged;
    EXPECT_EQ(unchanged, DateOnlyType(1, 1, 2001));

    RecvStream oldDate(StreamBytes{0x02, 0x03, 0x80, 0x00});
    DateOnlyType date;
    oldDate >> date;
    EXPECT_EQ(date, DateOnlyType(2, 3, 1872));
}

}  // namespace
