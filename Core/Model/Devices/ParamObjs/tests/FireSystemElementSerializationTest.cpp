#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/DeviceDeserializationException.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/ElementStateMachine.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/WordPacker.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t kLevel = 1001;   // 0 to 60000, one 16-bit field
constexpr std::uint16_t kRecord = 1002;  // -128 to 127, the record index a message carried
constexpr std::uint16_t kFlow = 1003;    // 0 to 60000

using Errors = FireSystemElement::DeserializationErrors;


// A message of several records: it carries the index it was built for, read back into kRecord.
class RecordPacker : public MessagePackerImpl {
public:
    explicit RecordPacker(std::int32_t packetId) : MessagePackerImpl(packetId) {}
    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    void doBuildAndSend(int index, SendStream& stream, const ParamObject& /*object*/) const override {
        stream << static_cast<signed char>(index);
    }
    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& /*badParams*/) const override {
        signed char index = 0;
        try {
            stream >> index;
        } catch (const RecvStreamException&) {
            return false;
        }
        dataFromInt(*object.getEditableParam(kRecord), index);
        return true;
    }
};

// A detector whose messages and reading rules each test chooses.
class SerializedDetectorInfo : public ElementClassInfo {
public:
    explicit SerializedDetectorInfo(IdAndIndexList messages, bool objSerializer = false)
        : ElementClassInfo(InternationalString(u"Detector"), 40, VersionType(1, 0, 0), VersionType(1, 0, 0)),
          m_messages(std::move(messages)), m_objSerializer(objSerializer) {
        appendParameter(std::make_unique<IntegerParamInfo>(kLevel, 0, 0, 0, u"Level", false, false, 0, 60000));
        appendParameter(std::make_unique<IntegerParamInfo>(kRecord, 0, 0, 0, u"Record", false, false, -128, 127));
        appendParameter(std::make_unique<IntegerParamInfo>(kFlow, 0, 0, 0, u"Flow", false, false, 0, 60000));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }
    bool useObjSerializer() const override { return m_objSerializer; }
    bool isStreamExhaustionExpected(unsigned messageId, unsigned bytesLeft) const override {
        return m_shortForms.count({messageId, bytesLeft}) != 0;
    }
    bool shouldReportTruncatedData(unsigned messageId, unsigned /*flags*/) const override {
        return m_quietlyTruncated.count(messageId) == 0;
    }

    // The message may run out with that many bytes left: a device's shorter form of it.
    void expectShortForm(unsigned messageId, unsigned bytesLeft) { m_shortForms.insert({messageId, bytesLeft}); }
    void keepQuietAboutTruncation(unsigned messageId) { m_quietlyTruncated.insert(messageId); }

protected:
    void defineSerializationMessageIds(IdAndIndexList& messageIds) override {
        messageIds.insert(messageIds.end(), m_messages.begin(), m_messages.end());
    }

private:
    IdAndIndexList m_messages;
    bool m_objSerializer;
    std::set<std::pair<unsigned, unsigned>> m_shortForms;
    std::set<unsigned> m_quietlyTruncated;
};

// Attached data whose class is carried by message 500.
class AttachedDataInfo : public ObjectClassInfo {
public:
    AttachedDataInfo() : ObjectClassInfo(InternationalString(u"Extra"), 77, VersionType(), VersionType()) {
        addSerializationMessagePackers({{500, IdAndIndex::WholeMessage}});
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override;
};

class AttachedData : public ParamObject {
public:
    explicit AttachedData(const ObjectClassInfo& info) : ParamObject(info) {}
    AttachedData(const AttachedData&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<AttachedData>(*this); }
};

std::unique_ptr<ParamObject> AttachedDataInfo::createParamObject() const {
    return std::make_unique<AttachedData>(*this);
}

struct Frame {
    std::uint16_t command;
    StreamBytes payload;
};

class ElementSerializationTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessagePackerRegistry& registry = MessagePackerRegistry::getRegistry();
        registry.add(std::make_unique<WordPacker>(300, kLevel));
        registry.add(std::make_unique<WordPacker>(301, kFlow));
        registry.add(std::make_unique<RecordPacker>(302));
        registry.add(std::make_unique<WordPacker>(500, kLevel));
    }
    void TearDown() override {
        MessagePackerRegistry::destroy();
        DeviceInfoManager::destroy();
    }

    static int level(const ParamObject& object, std::uint16_t id = kLevel) {
        return dynamic_cast<const IntegerParam&>(*object.getParam(id)).getValue();
    }
    static void setLevel(ParamObject& object, std::uint16_t id, int value) {
        dynamic_cast<IntegerParam&>(*object.getEditableParam(id)) = value;
    }

    // The frames as a framer writes them.
    StreamBytes framed(const std::vector<Frame>& frames) {
        SendStream out;
        for (const Frame& frame : frames) {
            SendStream& payload = m_framer.provideSendStream();
            for (std::uint8_t byte : frame.payload) {
                payload << byte;
            }
            m_framer.addFrame(payload, PacketHdr(frame.command), out);
        }
        StreamBytes bytes;
        out.flushTo(bytes);
        return bytes;
    }

    // The frames of a stream, taken apart again.
    std::vector<Frame> unframed(const StreamBytes& bytes) {
        RecvStream in(bytes);
        std::vector<Frame> frames;
        while (!in.isEmpty()) {
            RecvStream& payload = m_framer.provideRecvStream();
            const std::unique_ptr<VMessageHeader> header = m_framer.removeFrame(payload, in);
            if (header == nullptr) {
                ADD_FAILURE() << "a frame did not come apart";
                break;
            }
            Frame frame{header->getCommand(), {}};
            while (!payload.isEmpty()) {
                std::uint8_t byte = 0;
                payload >> byte;
                frame.payload.push_back(byte);
            }
            frames.push_back(std::move(frame));
        }
        return frames;
    }

    Errors read(ParamObject& object, const IdAndIndexList& references, const StreamBytes& bytes) {
        RecvStream in(bytes);
        Errors errors;
        FireSystemElement::deserializeParamObjectUsingMsg(object, references, in, &m_framer, errors);
        return errors;
    }

    SimplePacketFramer m_framer;
};

bool operator==(const Frame& left, const Frame& right) {
    return left.command == right.command && left.payload == right.payload;
}

void PrintTo(const Frame& frame, std::ostream* out) {
    *out << frame.command << ":" << frame.payload.size() << " bytes";
}

TEST_F(ElementSerializationTest, AnElementGoesOutAsOneFramePerMessageAndReadsBack) {
    const SerializedDetectorInfo info({{300, -1}, {301, -1}, {302, 5}, {302, IdAndIndex::IndexFromKey}});
    std::unique_ptr<FireSystemElement> element = info.createElement();
    setLevel(*element, kLevel, 0x1234);
    setLevel(*element, kFlow, 777);

    SendStream out;
    ASSERT_TRUE(element->serialize(out, &m_framer, false));
    StreamBytes bytes;
    out.flushTo(bytes);
    // Each record carries the index of its reference; a key-derived one names no record.
    EXPECT_EQ(unframed(bytes), (std::vector<Frame>{{300, {0x34, 0x12}}, {301, {0x09, 0x03}}, {302, {5}}, {302, {0xFF}}}));

    std::unique_ptr<FireSystemElement> copy = info.createElement();
    RecvStream in(bytes);
    copy->deserialize(in, 0, &m_framer);
    EXPECT_EQ(level(*copy), 0x1234);
    EXPECT_EQ(level(*copy, kFlow), 777);
    EXPECT_EQ(level(*copy, kRecord), -1);
    EXPECT_TRUE(in.isEmpty());
}

TEST_F(ElementSerializationTest, WithoutFramerThePayloadsFollowEachOther) {
    const SerializedDetectorInfo info({{300, -1}, {302, 2}});
    std::unique_ptr<FireSystemElement> element = info.createElement();
    setLevel(*element, kLevel, 0x0102);
    SendStream out;
    ASSERT_TRUE(element->serialize(out, nullptr, false));
    StreamBytes bytes;
    out.flushTo(bytes);
    EXPECT_EQ(bytes, (StreamBytes{0x02, 0x01, 2}));
}

TEST_F(ElementSerializationTest, AClassWithoutMessagesWritesNothing) {
    const SerializedDetectorInfo info({});
    SendStream out;
    EXPECT_FALSE(info.createElement()->serialize(out, &m_framer, false));
    EXPECT_EQ(out.getSize(), 0);
}

// The states of an offline model, for an element whose state decides.
class OfflineMachine : public ElementStateMachine {
public:
    std::unique_ptr<ElementState> createState(ElementState::Status /*status*/) const override {
        return std::make_unique<OfflineState>(*this);
    }
    std::unique_ptr<ElementState> changeState(const ElementState& /*state*/,
                                              ElementState::Status status) const override {
        return createState(status);
    }
};

TEST_F(ElementSerializationTest, ASkeletonOfAnOfflineModelIsNotWrittenOut) {
    const SerializedDetectorInfo info({{300, -1}});
    const OfflineMachine machine;
    std::unique_ptr<FireSystemElement> element = info.createElement();
    element->setState(machine.createState(ElementState::OfflineId));
    SendStream out;
    EXPECT_TRUE(element->serialize(out, &m_framer, false));
    element->getState()->setSkeleton(true);
    SendStream skipped;
    EXPECT_FALSE(element->serialize(skipped, &m_framer, false));
    EXPECT_EQ(skipped.getSize(), 0);
}

TEST_F(ElementSerializationTest, AMessageWithoutPackerIsReportedAndTheOthersStillGoOut) {
    const SerializedDetectorInfo info({{300, -1}, {399, -1}, {301, -1}});
    AssertionCapture assertions;
    SendStream out;
    EXPECT_TRUE(info.createElement()->serialize(out, &m_framer, false));
    StreamBytes bytes;
    out.flushTo(bytes);
    EXPECT_EQ(unframed(bytes), (std::vector<Frame>{{300, {0, 0}}, {301, {0, 0}}}));
    EXPECT_EQ(assertions.count(), 1U);
}

TEST_F(ElementSerializationTest, TheObjectSerializerClassReadsBackAndAZeroOf1001IsUnset) {
    const SerializedDetectorInfo info({}, true);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    setLevel(*element, kFlow, 55);
    SendStream out;
    ASSERT_TRUE(element->serialize(out, nullptr, false));
    StreamBytes bytes;
    out.flushTo(bytes);

    std::unique_ptr<FireSystemElement> copy = info.createElement();
    RecvStream in(bytes);
    copy->deserialize(in, 0, nullptr);
    EXPECT_EQ(level(*copy, kFlow), 55);
    EXPECT_TRUE(dynamic_cast<const IntegerParam&>(*copy->getParam(kLevel)).isEmpty());
}

// Each case: the class's references, the frames in the stream, the errors recorded and the
// values read.
struct ReadCase {
    const char* name;
    IdAndIndexList references;
    std::vector<Frame> frames;
    Errors errors;
    int level;
    int flow;
};

TEST_F(ElementSerializationTest, ReadingFollowsTheReferencesAndRecordsWhatItCannotRead) {
    const ReadCase cases[] = {
        {"in order", {{300, -1}, {301, -1}}, {{300, {7, 0}}, {301, {8, 0}}}, {}, 7, 8},
        {"out of order", {{300, -1}, {301, -1}}, {{301, {8, 0}}, {300, {7, 0}}}, {}, 7, 8},
        {"a filler uses up no reference",
         {{300, -1}, {301, -1}},
         {{11900, {1}}, {300, {7, 0}}, {11900, {}}, {301, {8, 0}}},
         {},
         7,
         8},
        {"an unexpected message is recorded and reading goes on",
         {{300, -1}, {302, 0}, {301, -1}},
         {{300, {7, 0}}, {999, {1, 2}}, {301, {8, 0}}},
         {{999, u"Unexpected message"}},
         7,
         8},
        {"tolerated messages are skipped silently",
         {{300, -1}, {302, 0}, {302, 1}, {302, 2}, {301, -1}},
         {{11850, {}}, {416, {}}, {419, {}}, {300, {7, 0}}, {301, {8, 0}}},
         {},
         7,
         8},
        {"a skipped message uses up its reference",
         {{300, -1}, {301, -1}},
         {{300, {7, 0}}, {416, {}}, {301, {8, 0}}},
         {},
         7,
         0},
        {"a short message is recorded without text", {{300, -1}, {301, -1}}, {{300, {7}}, {301, {8, 0}}},
         {{300, u""}}, 0, 8},
        {"reading stops at a message without packer",
         {{300, -1}, {303, -1}, {301, -1}},
         {{303, {1}}, {300, {7, 0}}, {301, {8, 0}}},
         {{-1, u""}},
         0,
         0},
        {"reading stops when the references are used up", {{300, -1}}, {{300, {7, 0}}, {301, {8, 0}}}, {}, 7, 0},
    };
    for (const ReadCase& c : cases) {
        const SerializedDetectorInfo info(c.references);
        std::unique_ptr<FireSystemElement> element = info.createElement();
        EXPECT_EQ(read(*element, c.references, framed(c.frames)), c.errors) << c.name;
        EXPECT_EQ(level(*element), c.level) << c.name;
        EXPECT_EQ(level(*element, kFlow), c.flow) << c.name;
    }
}

TEST_F(ElementSerializationTest, ABrokenFrameEndsReadingAsAStreamFailure) {
    const IdAndIndexList references{{300, -1}, {301, -1}};
    const SerializedDetectorInfo info(references);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    StreamBytes bytes = framed({{300, {7, 0}}, {301, {8, 0}}});
    bytes[3] ^= 0xFF;  // the first frame's command: its check no longer holds
    EXPECT_EQ(read(*element, references, bytes), (Errors{{-1, u""}}));
    EXPECT_EQ(level(*element, kFlow), 0);

    // A stream ending inside a length field holds no frame either.
    EXPECT_EQ(read(*element, references, StreamBytes{9}), (Errors{{-1, u""}}));
}

TEST_F(ElementSerializationTest, AMessageOfTheAttachedDataIsSkippedWithoutError) {
    const IdAndIndexList references{{300, -1}, {302, 0}, {301, -1}};
    const SerializedDetectorInfo info(references);
    const AttachedDataInfo attachedInfo;
    std::unique_ptr<FireSystemElement> element = info.createElement();
    const StreamBytes bytes = framed({{300, {7, 0}}, {500, {9, 0}}, {301, {8, 0}}});

    EXPECT_EQ(read(*element, references, bytes), (Errors{{500, u"Unexpected message"}}));
    element->setAttachedData(attachedInfo.createParamObject());
    EXPECT_EQ(read(*element, references, bytes), Errors{});
    // Skipped, not read: its packer would have stored 9.
    EXPECT_EQ(level(*element), 7);
    EXPECT_EQ(level(*element, kFlow), 8);
}

TEST_F(ElementSerializationTest, WithoutAttachedDataTheInterfaceCardsMessagesAreSkippedWithoutError) {
    const IdAndIndexList references{{300, -1}, {302, 0}, {301, -1}};
    const SerializedDetectorInfo info(references);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    const StreamBytes bytes = framed({{300, {7, 0}}, {500, {9, 0}}, {301, {8, 0}}});
    static const InternationalString family(u"Test family");
    DeviceInfoManager::IFCardMap cards;
    cards[200] = std::make_unique<AttachedDataInfo>();
    DeviceInfoManager::getReference().registerSupportedIFCardList(std::move(cards), &family);
    EXPECT_EQ(read(*element, references, bytes), Errors{});
    EXPECT_EQ(level(*element, kFlow), 8);
}

TEST_F(ElementSerializationTest, AStreamThatRunsOutWhereTheClassExpectsItLeavesNoError) {
    const IdAndIndexList references{{300, -1}, {301, -1}};
    const StreamBytes bytes = framed({{300, {7}}, {301, {8}}});
    SerializedDetectorInfo info(references);
    info.expectShortForm(300, 1);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    // 301 of one byte is not a form the class knows.
    EXPECT_EQ(read(*element, references, bytes), (Errors{{301, u""}}));
}

TEST_F(ElementSerializationTest, ReadingEndsInOneExceptionForTheFirstErrorThatCounts) {
    const IdAndIndexList references{{300, -1}, {302, 0}, {301, -1}};
    const SerializedDetectorInfo info(references);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    RecvStream in(framed({{300, {7, 0}}, {999, {}}, {301, {0x61, 0xEA}}}));
    try {
        element->deserialize(in, 0, &m_framer);
        FAIL() << "the unexpected message went unreported";
    } catch (const DeviceDeserializationException& failure) {
        const InternationalString message = failure.getMessageAsString();
        EXPECT_EQ(message.substr(message.size() - 26), u" - 999, Unexpected message");
    }
    // The messages after it were read all the same.
    EXPECT_EQ(level(*element), 7);

    // 60001 is over the flow's range: the packer's refusal is the error's text.
    RecvStream refused(framed({{300, {7, 0}}, {302, {0}}, {301, {0x61, 0xEA}}}));
    try {
        element->deserialize(refused, 0, &m_framer);
        FAIL() << "a refused value went unreported";
    } catch (const DeviceDeserializationException& failure) {
        const std::u16string message = failure.getMessageAsString();
        EXPECT_NE(message.find(u" - 301, "), std::u16string::npos);
        EXPECT_NE(message.find(u"packet 301"), std::u16string::npos);
    }
}

TEST_F(ElementSerializationTest, AShortMessageCountsUnlessTheClassKeepsQuietAboutIt) {
    const IdAndIndexList references{{300, -1}, {301, -1}};
    const StreamBytes bytes = framed({{300, {7, 0}}, {301, {8}}});
    const SerializedDetectorInfo reporting(references);
    RecvStream in(bytes);
    try {
        reporting.createElement()->deserialize(in, 0, &m_framer);
        FAIL() << "the short message went unreported";
    } catch (const DeviceDeserializationException& failure) {
        const InternationalString message = failure.getMessageAsString();
        EXPECT_EQ(message.substr(message.size() - 7), u") - 301");
    }

    SerializedDetectorInfo quiet(references);
    quiet.keepQuietAboutTruncation(301);
    RecvStream again(bytes);
    std::unique_ptr<FireSystemElement> element = quiet.createElement();
    EXPECT_NO_THROW(element->deserialize(again, 0, &m_framer));
    EXPECT_EQ(level(*element), 7);

    // A stream failure has no message id to be quiet about: it shows as 65535.
    RecvStream broken(StreamBytes{9});
    try {
        quiet.createElement()->deserialize(broken, 0, &m_framer);
        FAIL() << "the broken stream went unreported";
    } catch (const DeviceDeserializationException& failure) {
        const InternationalString message = failure.getMessageAsString();
        EXPECT_EQ(message.substr(message.size() - 9), u") - 65535");
    }
}

TEST_F(ElementSerializationTest, ReadingWithoutFramerIsReportedAndReadsNothing) {
    const IdAndIndexList references{{300, -1}};
    const SerializedDetectorInfo info(references);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    const StreamBytes bytes = framed({{300, {7, 0}}});
    RecvStream in(bytes);
    Errors errors;
    AssertionCapture assertions;
    FireSystemElement::deserializeParamObjectUsingMsg(*element, references, in, nullptr, errors);
    EXPECT_EQ(assertions.count(), 1U);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(bytes.size()));
}

}  // namespace
