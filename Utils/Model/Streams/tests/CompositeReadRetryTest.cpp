#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/ValueTypeStreams.h"
#include "Utils/Model/Streams/WireStructs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// A value of several fields whose last bytes have not arrived must be read as one read: the
// stream keeps every byte, so that the receiver reads it whole once the rest is there.
struct Case {
    const char* name;
    std::size_t wireSize;
    std::function<void(RecvStream&)> read;
};

TEST(CompositeReadRetry, AValueWhoseLastFieldIsMissingConsumesNothing) {
    v_time time;
    v_version version;
    v_address address;
    TypeVer typeVer;
    TimeType stamp;
    const Case cases[] = {
        {"v_time", 6, [&](RecvStream& in) { in >> time; }},
        {"v_version", 4, [&](RecvStream& in) { in >> version; }},
        {"v_address", 8, [&](RecvStream& in) { in >> address; }},
        {"TypeVer", 6, [&](RecvStream& in) { in >> typeVer; }},
        {"TimeType", 5, [&](RecvStream& in) { in >> stamp; }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecvStream in(StreamBytes(row.wireSize - 1, 0x01));
        EXPECT_THROW(row.read(in), RecvStreamException);
        EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(row.wireSize - 1));

        in.appendData(StreamBytes{0x01});
        row.read(in);
        EXPECT_EQ(in.getSize(), 0);
    }
    EXPECT_EQ(time.seconds, 0x01010101U);
    EXPECT_EQ(address.level4, 0x01);
    EXPECT_EQ(typeVer.getId(), 0x0101);
}

TEST(CompositeReadRetry, AFailedReadLeavesTheValueAsItWas) {
    v_address address;
    address.levels = 7;
    RecvStream in(StreamBytes{1, 2, 0, 3, 0});
    EXPECT_THROW(in >> address, RecvStreamException);
    EXPECT_EQ(address.levels, 7);
    EXPECT_EQ(address.level0, 0);
}

}  // namespace
