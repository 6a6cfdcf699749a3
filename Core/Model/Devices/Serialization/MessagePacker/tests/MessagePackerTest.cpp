#include "Core/Model/Devices/Serialization/MessagePacker/BadParamsException.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/tests/ObjRecordsTestSchema.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A message of two one-byte levels, each 0 to 100, stored in parameters the test owns.
class LevelsPacker : public MessagePackerImpl {
public:
    LevelsPacker(std::int32_t packetId, IntegerParam& first, IntegerParam& second, int* destroyed = nullptr)
        : MessagePackerImpl(packetId), m_first(first), m_second(second), m_destroyed(destroyed) {}
    LevelsPacker(const LevelsPacker&) = delete;
    LevelsPacker& operator=(const LevelsPacker&) = delete;
    ~LevelsPacker() override {
        if (m_destroyed != nullptr) {
            ++*m_destroyed;
        }
    }

    const std::int32_t* getParameters(int& count) const override {
        static constexpr std::array<std::int32_t, 2> ids{1, 2};
        count = static_cast<int>(ids.size());
        return ids.data();
    }

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& /*object*/) const override {
        std::vector<const AbstractParamInfo*> badParams;
        std::array<unsigned char, 2> fields{};
        const std::array<const IntegerParam*, 2> params{&m_first, &m_second};
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::optional<std::int32_t> value = intFromData(*params[i], 1, "unsigned char");
            if (value) {
                fields[i] = static_cast<unsigned char>(*value);
            } else {
                badParams.push_back(&params[i]->getAbsParamInfo());
            }
        }
        if (!badParams.empty()) {
            refuseParams(std::move(badParams));
        }
        stream << fields[0] << fields[1];
    }

    bool doReceiveAndExtract(RecvStream& stream, ParamObject& /*object*/,
                             std::vector<const AbstractParamInfo*>& badParams) const override {
        try {
            for (IntegerParam* param : {&m_first, &m_second}) {
                unsigned char field = 0;
                stream >> field;
                if (!dataFromInt(*param, field)) {
                    badParams.push_back(&param->getAbsParamInfo());
                }
            }
        } catch (const RecvStreamException&) {
            return false;
        }
        return true;
    }

private:
    IntegerParam& m_first;
    IntegerParam& m_second;
    int* m_destroyed;
};

class MessagePackerFixture : public ::testing::Test {
protected:
    IntegerParamInfo m_levelInfo{1, 0, 0, 0, u"Level", false, false, 0, 100};
    IntegerParam m_first{m_levelInfo, 0};
    IntegerParam m_second{m_levelInfo, 0};
    RecordTestChannelClass m_class;
    std::unique_ptr<ParamObject> m_object = m_class.createParamObject();

    void receive(const LevelsPacker& packer, const StreamBytes& bytes) {
        RecvStream stream(bytes);
        packer.receiveAndExtract(stream, *m_object);
    }
};

TEST_F(MessagePackerFixture, BuildsAndReadsBackTheFields) {
    const LevelsPacker packer(417, m_first, m_second);
    m_first = 7;
    m_second = 100;
    SendStream out;
    packer.buildAndSend(0, out, *m_object);
    StreamBytes bytes;
    out.flushTo(bytes);
    EXPECT_EQ(bytes, (StreamBytes{7, 100}));

    m_first = 0;
    m_second = 0;
    receive(packer, bytes);
    EXPECT_EQ(m_first.getValue(), 7);
    EXPECT_EQ(m_second.getValue(), 100);
}

TEST_F(MessagePackerFixture, AValueTheFieldCannotHoldRefusesTheMessageAndSendsNothing) {
    const IntegerParamInfo wideInfo(3, 0, 0, 0, u"Wide", false, false, 0, 1000);
    IntegerParam wide(wideInfo, 300);
    const LevelsPacker packer(417, wide, m_second);
    SendStream out;
    try {
        packer.buildAndSend(0, out, *m_object);
        FAIL() << "300 went out in a one-byte field";
    } catch (const BadParamsException& refused) {
        EXPECT_EQ(refused.getPacketId(), 417);
        EXPECT_EQ(refused.getBadParams(), (std::vector<const AbstractParamInfo*>{&wide.getAbsParamInfo()}));
    }
    StreamBytes bytes;
    out.flushTo(bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(MessagePackerFixture, ARejectedValueOutranksAShortMessage) {
    const LevelsPacker packer(417, m_first, m_second);
    // 200 is outside the level's range, and the second byte is missing.
    EXPECT_THROW(receive(packer, StreamBytes{200}), BadParamsException);
    EXPECT_THROW(receive(packer, StreamBytes{5}), RecvStreamException);
    // What was stored before the message ran out stays stored.
    EXPECT_EQ(m_first.getValue(), 5);
    EXPECT_NO_THROW(receive(packer, StreamBytes{5, 6}));
}

TEST_F(MessagePackerFixture, EveryRejectedParameterIsNamedInOneException) {
    const LevelsPacker packer(417, m_first, m_second);
    try {
        receive(packer, StreamBytes{101, 255});
        FAIL() << "values over the range were taken";
    } catch (const BadParamsException& refused) {
        EXPECT_EQ(refused.getBadParams().size(), 2U);
        EXPECT_EQ(InternationalString(refused.getExceptionName()), u"BadParamsException");
    }
}

TEST(BadParamsExceptionTest, MessageNamesThePacketThenEachParameterOnItsOwnLine) {
    const StringParamInfo label(1, u"Label", 0, u"Label", false, false, 0, 20, nullptr);
    const StringParamInfo site(2, u"Site", 0, u"Site", false, false, 0, 20, nullptr);
    const BadParamsException refused({&label, &site}, 417);
    EXPECT_EQ(refused.getMessageAsString(),
              InternationalString(u"The following parameters were invalid for packet 417\nLabel\nSite\n"));
}

TEST(BadParamsExceptionTest, WithoutParametersOnlyThePacketLineRemainsAndCopiesKeepTheList) {
    const BadParamsException none({}, 9);
    EXPECT_EQ(none.getMessageAsString(), InternationalString(u"The following parameters were invalid for packet 9\n"));
    const StringParamInfo label(1, u"Label", 0, u"Label", false, false, 0, 20, nullptr);
    const BadParamsException refused({&label}, 417);
    const BadParamsException copy = refused;
    EXPECT_EQ(copy.getBadParams(), refused.getBadParams());
    EXPECT_EQ(copy.getPacketId(), 417);
    EXPECT_EQ(copy.getMessageAsString(), refused.getMessageAsString());
}

class MessagePackerRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { MessagePackerRegistry::destroy(); }
    IntegerParamInfo m_info{1, 0, 0, 0, u"Level", false, false, 0, 100};
    IntegerParam m_param{m_info, 0};
};

TEST_F(MessagePackerRegistryTest, ASecondPackerForAnIdReplacesAndDeletesTheFirst) {
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    MessagePackerRegistry& registry = MessagePackerRegistry::getRegistry();
    EXPECT_EQ(&registry, &MessagePackerRegistry::getReference());
    EXPECT_EQ(registry.getMessagePacker(417), nullptr);

    registry.add(std::make_unique<LevelsPacker>(417, m_param, m_param, &firstDestroyed));
    auto second = std::make_unique<LevelsPacker>(417, m_param, m_param, &secondDestroyed);
    const MessagePacker* secondAddress = second.get();
    registry.add(std::move(second));
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_EQ(registry.getMessagePacker(417), secondAddress);

    registry.removeById(417);
    EXPECT_EQ(secondDestroyed, 1);
    EXPECT_EQ(registry.getMessagePacker(417), nullptr);
}

TEST_F(MessagePackerRegistryTest, RegistryDeletesItsPackersAndReportsUnknownIds) {
    int destroyed = 0;
    MessagePackerRegistry::getRegistry().add(std::make_unique<LevelsPacker>(12, m_param, m_param, &destroyed));
    AssertionCapture assertions;
    MessagePackerRegistry::getRegistry().removeById(13);
    MessagePackerRegistry::getRegistry().add(nullptr);
    EXPECT_EQ(assertions.reports(),
              (std::vector<std::string>{
                  "MessagePackerRegistry::removeById|Assertion Failed [i != m_messagePackers.end()]",
                  "MessagePackerRegistry::add|Assertion Failed [pPacker != NULL]"}));
    EXPECT_NE(MessagePackerRegistry::getRegistry().getMessagePacker(12), nullptr);
    MessagePackerRegistry::destroy();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
