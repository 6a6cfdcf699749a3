#include "Core/Model/Comms/Messages/MessageHeaderVisitor.h"
#include "Core/Model/Comms/Messages/VMessageHeader.h"

#include <gtest/gtest.h>

namespace {

TEST(VMessageHeaderTest, LogTextNamesCommandAndAddress) {
    AddressType address;
    address.setNodeAddress(4);
    address.setDeviceAddress(17);
    const VMessageHeader header(513, address);
    InternationalString expected(u"[Cmd=513, addr=");
    expected.append(address.toSerializationString());
    expected.append(u"]");
    EXPECT_EQ(header.toLogString(), expected);
    EXPECT_EQ(VMessageHeader(7).toLogString(7, AddressType()),
              InternationalString(u"[Cmd=7, addr=") + AddressType().toSerializationString() + u"]");
}

TEST(VMessageHeaderTest, CopiesAndVisitsAsAPlainHeader) {
    struct Counter : MessageHeaderVisitor {
        void visitMessageHeader(const VMessageHeader& header) override { commands += header.getCommand(); }
        int commands = 0;
    } counter;
    AddressType address;
    address.setDeviceAddress(3);
    VMessageHeader header(5, address);
    header.setCommand(6);
    const std::unique_ptr<VMessageHeader> copy = header.clone();
    EXPECT_EQ(copy->getCommand(), 6);
    EXPECT_TRUE(copy->getAddress().isIdentical(address));
    EXPECT_FALSE(copy->expectsMoreReplies());
    copy->accept(counter);
    EXPECT_EQ(counter.commands, 6);
}

}  // namespace
