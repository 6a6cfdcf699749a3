// Plain streams over a plain buffer read and write primitives straight from and into it;
// a buffer of another kind must still see every byte through its own slots.
#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using ::testing::ElementsAre;

// A buffer that counts the calls of the slots that a shortcut could pass by.
class CountingBuffer : public BufferedStream {
public:
    CountingBuffer() = default;
    explicit CountingBuffer(const StreamBytes& bytes) : BufferedStream(bytes) {}
    void appendData(const void* bytes, std::uint32_t n) override {
        ++appends;
        BufferedStream::appendData(bytes, n);
    }
    using BufferedStream::appendData;
    void peekData(void* out, std::uint32_t n) const override {
        ++peeks;
        BufferedStream::peekData(out, n);
    }
    int appends = 0;
    mutable int peeks = 0;
};

StreamBytes unreadBytes(const VStream& stream) {
    const std::uint8_t* first = stream.getRawDataPtr();
    return StreamBytes(first, first + stream.getSize());
}

TEST(PlainBufferPath, ABufferOfAnotherKindSeesEveryWrite) {
    auto owned = std::make_unique<CountingBuffer>();
    CountingBuffer& buffer = *owned;
    SendStream out(std::move(owned));
    const char tail[] = {'x', 'y'};
    out << std::uint16_t{0x0102} << true << std::int32_t{-2};
    out.appendData(tail, 2);
    EXPECT_EQ(buffer.appends, 4);
    EXPECT_THAT(unreadBytes(out), ElementsAre(0x02, 0x01, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 'x', 'y'));
}

TEST(PlainBufferPath, ABufferOfAnotherKindSeesEveryRead) {
    auto owned = std::make_unique<CountingBuffer>(StreamBytes{0x02, 0x01, 0x2A, 'a', 'b', 'c'});
    CountingBuffer& buffer = *owned;
    RecvStream in(std::move(owned));
    std::uint16_t number = 0;
    std::uint8_t small = 0;
    char text[3] = {};
    in >> number >> small;
    in.retrieveData(text, 3);
    EXPECT_EQ(number, 0x0102);
    EXPECT_EQ(small, 0x2A);
    EXPECT_EQ(std::memcmp(text, "abc", 3), 0);
    EXPECT_EQ(buffer.peeks, 3);
    EXPECT_THROW(in.retrieveData(text, 1), RecvStreamException);
}

TEST(PlainBufferPath, AStreamFollowsADelegateChangedAfterItsFirstValues) {
    SendStream out;
    out << std::uint8_t{1};
    auto counting = std::make_unique<CountingBuffer>();
    CountingBuffer& buffer = *counting;
    out.changeDelegate(std::move(counting));
    out << std::uint8_t{2} << std::uint16_t{3};
    EXPECT_EQ(buffer.appends, 2);
    EXPECT_THAT(unreadBytes(out), ElementsAre(2, 3, 0));

    RecvStream in(StreamBytes{7, 8});
    std::uint8_t first = 0;
    in >> first;
    auto countingIn = std::make_unique<CountingBuffer>(StreamBytes{9});
    CountingBuffer& bufferIn = *countingIn;
    in.changeDelegate(std::move(countingIn));
    std::uint8_t second = 0;
    in >> second;
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(bufferIn.peeks, 1);
}

TEST(PlainBufferPath, ReservingForAppendsKeepsTheContentAndGrowsGeometrically) {
    BufferedStream buffer(StreamBytes{1, 2, 3});
    buffer.skipData(1);
    buffer.reserveForAppend(100);
    EXPECT_THAT(unreadBytes(buffer), ElementsAre(2, 3));
    // Asking again and again for a little more than there is room for must not move the
    // content every time: that would make a run of appends quadratic.
    std::set<const std::uint8_t*> storages;
    const std::uint8_t byte = 5;
    for (int i = 0; i < 4096; ++i) {
        buffer.reserveForAppend(1);
        buffer.appendData(&byte, 1);
        storages.insert(buffer.getRawDataPtr());
    }
    EXPECT_EQ(buffer.getSize(), 2 + 4096);
    EXPECT_LE(storages.size(), 8U);
}

}  // namespace
