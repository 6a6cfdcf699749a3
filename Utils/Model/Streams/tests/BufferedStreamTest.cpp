#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace {

using ::testing::ElementsAre;

StreamBytes sequence(int n) {
    StreamBytes bytes(static_cast<std::size_t>(n));
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

TEST(BufferedStreamTest, SkippingCompactsOnlyWhenItPays) {
    BufferedStream once(sequence(300));
    once.skipData(200);
    EXPECT_EQ(once.getReadPosition(), 0);
    EXPECT_EQ(once.getSize(), 100);
    EXPECT_EQ(once.getRawDataPtr()[0], 200);

    BufferedStream steps(sequence(300));
    steps.skipData(100);
    EXPECT_EQ(steps.getReadPosition(), 100);
    steps.skipData(100);
    EXPECT_EQ(steps.getReadPosition(), 0);
    EXPECT_EQ(steps.getRawDataPtr()[0], 200);

    // Many consumed bytes in front of many more unread ones stay until they outnumber them.
    BufferedStream large(sequence(1000));
    large.skipData(200);
    EXPECT_EQ(large.getReadPosition(), 200);
    large.skipData(300);
    EXPECT_EQ(large.getReadPosition(), 0);
    EXPECT_EQ(large.getRawDataPtr()[0], static_cast<std::uint8_t>(500));

    // A large rest moves only once eight times as much lies consumed before it.
    BufferedStream big(StreamBytes(900 * 1024, 1));
    big.skipData(500 * 1024);
    EXPECT_EQ(big.getReadPosition(), 500 * 1024);
    big.skipData(250 * 1024);
    EXPECT_EQ(big.getReadPosition(), 750 * 1024);  // a rest of 150 KiB stays put
    big.skipData(90 * 1024);
    EXPECT_EQ(big.getReadPosition(), 0);  // 60 KiB left: moved
    EXPECT_EQ(big.getSize(), 60 * 1024);

    BufferedStream queue(StreamBytes(900 * 1024, 1));
    queue.skipData(800 * 1024);  // eight times a rest of 100 KiB: moved
    EXPECT_EQ(queue.getReadPosition(), 0);
}

TEST(BufferedStreamTest, SkipAndPeekBeyondTheEndRaise) {
    BufferedStream stream(sequence(4));
    EXPECT_THROW(stream.skipData(5), RecvStreamException);
    EXPECT_THROW(stream.skipData(-1), RecvStreamException);
    unsigned char out[5];
    EXPECT_THROW(stream.peekData(out, 5), RecvStreamException);
    EXPECT_THROW(stream.getData(5, true), RecvStreamException);
    EXPECT_EQ(stream.getSize(), 4);
}

TEST(BufferedStreamTest, LockRewindsToTheMark) {
    BufferedStream stream(sequence(300));
    stream.skipData(150);
    stream.lock();
    unsigned char bytes[7];
    stream.retrieveData(bytes, 7);
    EXPECT_EQ(stream.clearLock(), 7);
    unsigned char again[7];
    stream.retrieveData(again, 7);
    EXPECT_THAT(again, ElementsAre(150, 151, 152, 153, 154, 155, 156));
    EXPECT_EQ(stream.clearLock(), 0);  // no mark held: reported and 0
}

TEST(BufferedStreamTest, NothingIsDiscardedWhileAMarkIsHeld) {
    BufferedStream stream(sequence(300));
    stream.lock();
    stream.skipData(250);
    EXPECT_EQ(stream.getReadPosition(), 250);
    stream.clear();
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.clearLock(), 300);
    EXPECT_EQ(stream.getSize(), 300);
}

TEST(BufferedStreamTest, TakingAllWithAMarkKeepsTheBytesForIt) {
    BufferedStream stream(sequence(10));
    stream.lock();
    StreamBytesPtr all = stream.getData(-1, true);
    EXPECT_EQ(all->size(), 10U);
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.clearLock(), 10);
    EXPECT_EQ(stream.getSize(), 10);
}

TEST(BufferedStreamTest, TakingAllOfAnUnreadBufferHandsTheVectorOver) {
    BufferedStream stream(sequence(10));
    const std::uint8_t* storage = stream.getRawDataPtr();
    StreamBytesPtr all = stream.getData(-1, true);
    EXPECT_EQ(all->data(), storage);
    EXPECT_TRUE(stream.isEmpty());
    stream.appendData(sequence(2));
    EXPECT_EQ(stream.getSize(), 2);

    BufferedStream partial(sequence(10));
    EXPECT_THAT(*partial.getData(3, true), ElementsAre(0, 1, 2));
    EXPECT_EQ(partial.getSize(), 7);
}

TEST(BufferedStreamTest, SwapInBytesTakesTheCallersStorageOnlyWhenEmpty) {
    BufferedStream stream;
    StreamBytes bytes = sequence(5);
    const std::uint8_t* storage = bytes.data();
    stream.swapInBytes(bytes);
    EXPECT_EQ(stream.getRawDataPtr(), storage);
    EXPECT_EQ(stream.getSize(), 5);

    StreamBytes more = sequence(2);
    stream.swapInBytes(more);  // not empty: appended, caller's vector unchanged
    EXPECT_EQ(stream.getSize(), 7);
    EXPECT_EQ(more.size(), 2U);
}

TEST(BufferedStreamTest, CopiesAndTransfers) {
    BufferedStream source(sequence(5));
    source.skipData(1);
    source.lock();
    BufferedStream copy(source);
    EXPECT_EQ(copy.getSize(), 4);
    EXPECT_EQ(copy.clearLock(), 0);
    EXPECT_EQ(source.clearLock(), 0);

    BufferedStream firstTwo(source, 2);
    EXPECT_THAT(*firstTwo.getData(-1, false), ElementsAre(1, 2));
    EXPECT_THROW(BufferedStream(source, 5), RecvStreamException);

    BufferedStream target;
    target.transferFrom(source, 2);
    EXPECT_EQ(source.getSize(), 2);
    target.transferFrom(source, -1);
    EXPECT_TRUE(source.isEmpty());
    EXPECT_THAT(*target.getData(-1, false), ElementsAre(1, 2, 3, 4));
    EXPECT_THROW(target.transferFrom(source, 1), RecvStreamException);

    // Appending a stream to itself copies its unread bytes first.
    target.appendStream(target, -1);
    EXPECT_THAT(*target.getData(-1, false), ElementsAre(1, 2, 3, 4, 1, 2, 3, 4));
    EXPECT_THROW(target.appendStream(source, 1), RecvStreamException);
}

TEST(StreamCloneTest, SendCloneIsEmptyAndRecvCloneCopies) {
    SendStream send;
    send << 5;
    EXPECT_TRUE(send.clone()->isEmpty());

    RecvStream recv(StreamBytes{1, 2, 3});
    auto all = recv.clone(-1);
    EXPECT_EQ(all->getSize(), 3);
    EXPECT_EQ(recv.getSize(), 3);
    EXPECT_EQ(recv.clone(2)->getSize(), 2);
    EXPECT_THROW(recv.clone(4), RecvStreamException);
}

TEST(DelegateStreamTest, ChangeDelegateKeepsAStreamUsable) {
    RecvStream stream;
    BufferedStream outside(sequence(3));
    stream.changeDelegate(&outside, false);
    EXPECT_EQ(stream.getSize(), 3);
    stream.changeDelegate(nullptr, true);  // reported; an empty buffer stands in
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(outside.getSize(), 3);
}

}  // namespace
