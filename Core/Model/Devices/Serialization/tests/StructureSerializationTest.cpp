#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Core/Model/Devices/Serialization/DataTransferDeserializer.h"
#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace structure_test;

namespace {

// One device frame as it stands in a stream: its header's type, version and address, and
// the commands of the packets in its payload.
struct Frame {
    TypeVer typeVer;
    AddressType address;
    std::vector<unsigned> commands;
    StreamBytes payload;
};

std::vector<Frame> framesOf(const SendStream& written) {
    RecvStream input(written, -1);
    DeviceFrameBuilder builder;
    SimplePacketFramer packets;
    std::vector<Frame> frames;
    while (input.getSize() > 0) {
        RecvStream payload;
        const std::unique_ptr<VMessageHeader> header = builder.removeFrame(payload, input);
        const auto* device = dynamic_cast<const DeviceFrameHeader*>(header.get());
        if (device == nullptr) {
            ADD_FAILURE() << "not a device frame";
            break;
        }
        Frame frame{device->getDeviceTypeAndVersion(), device->getAddress(), {}, {}};
        const std::uint8_t* data = payload.getRawDataPtr();
        frame.payload.assign(data, data + payload.getSize());
        while (payload.getSize() > 0) {
            RecvStream packet;
            const std::unique_ptr<VMessageHeader> packetHeader = packets.removeFrame(packet, payload);
            frame.commands.push_back(packetHeader ? packetHeader->getCommand() : 0);
        }
        frames.push_back(frame);
    }
    return frames;
}

// Network 1 with loop 1 holding detectors at nodes 1 and 2, and loop 2 holding a sounder.
struct SmallNetwork {
    explicit SmallNetwork(const TestCatalogue& catalogue) : root(catalogue.make(kNetworkType, networkAddress(1), 1)) {
        auto loop1 = catalogue.make(kLoopType, loopAddress(1, 1), 10);
        loop1->addChild(deviceAddress(1, 1, 1), catalogue.make(kDetectorType, {}, 11));
        loop1->addChild(deviceAddress(1, 1, 2), catalogue.make(kDetectorType, {}, 12));
        auto loop2 = catalogue.make(kLoopType, loopAddress(1, 2), 20);
        loop2->addChild(deviceAddress(1, 2, 1), catalogue.make(kSounderType, {}, 21));
        root->addChild(loopAddress(1, 1), std::move(loop1));
        root->addChild(loopAddress(1, 2), std::move(loop2));
    }
    std::unique_ptr<FireSystemElement> root;
};

// (address, type id, level) of every element in depth-first order.
struct Visited {
    AddressType address;
    int typeId;
    int level;
    bool operator==(const Visited& other) const {
        return address.isIdentical(other.address) && typeId == other.typeId && level == other.level;
    }
};

std::vector<Visited> walk(const FireSystemElement& root) {
    std::vector<Visited> visited;
    DepthFirstTreeIterator it = root.getDepthFirstIterator();
    while (it.hasMore()) {
        const auto& element = dynamic_cast<const FireSystemElement&>(*it.getNext());
        visited.push_back({element.getAddress(), element.getClassInfo().getId(), TestCatalogue::levelOf(element)});
    }
    return visited;
}

void setMasked(FireSystemElement& element) {
    dynamic_cast<OfflineState&>(*element.getState()).setMasked(true);
}

// A serializer that leaves masked elements out, as the serializers that do not carry
// the masking do.
class UnmaskedOnlySerializer : public DataTransferSerializer {
public:
    using DataTransferSerializer::DataTransferSerializer;

protected:
    bool processMaskedNodes() const override { return false; }
};

// Appends a device frame with the given packets (command, payload bytes) to out.
void appendDeviceFrame(SendStream& out, const TypeVer& typeVer, const AddressType& address,
                       const std::vector<std::pair<std::uint16_t, StreamBytes>>& packets) {
    SimplePacketFramer framer;
    SendStream payload;
    for (const auto& [command, bytes] : packets) {
        SendStream& packet = framer.provideSendStream();
        for (std::uint8_t byte : bytes) {
            packet << byte;
        }
        framer.addFrame(packet, PacketHdr(command), payload);
    }
    DeviceFrameBuilder builder;
    builder.addFrame(payload, DeviceFrameHeader(0, address, typeVer), out);
}

StreamBytes levelBytes(std::uint16_t level) {
    return {static_cast<std::uint8_t>(level & 0xFF), static_cast<std::uint8_t>(level >> 8)};
}

const TypeVer kNetwork(kNetworkType, VersionType());
const TypeVer kLoop(kLoopType, VersionType());
const TypeVer kDetector(kDetectorType, VersionType(2, 19, 0));

class StructureSerializationTest : public ::testing::Test {
protected:
    TestCatalogue catalogue;
};

}  // namespace

// ---- writing ----------------------------------------------------------------------------

TEST_F(StructureSerializationTest, OneDeviceFramePerElementInDepthFirstOrderWithItsAddressTypeAndPackets) {
    const SmallNetwork network(catalogue);
    SendStream out;
    DataTransferSerializer(out, *network.root).serialize();

    const std::vector<Frame> frames = framesOf(out);
    // A device frame leaves the network number out: the root network's address is empty.
    const std::vector<AddressType> expected{AddressType(),          loopAddress(1, 1), deviceAddress(1, 1, 1),
                                            deviceAddress(1, 1, 2), loopAddress(1, 2), deviceAddress(1, 2, 1)};
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames carry addresses below the network level.
        EXPECT_EQ(frames[i].address, expected[i]) << i;
        // Every block opens with the masked-state packet, then the class's messages.
        EXPECT_EQ(frames[i].commands, (std::vector<unsigned>{11850, kLevelMessage})) << i;
    }
    EXPECT_EQ(frames[2].typeVer, kDetector);
    // The firmware version parameter is empty: the class's own type and version name it.
    EXPECT_EQ(frames[5].typeVer, TypeVer(kSounderType, VersionType(3, 0, 0)));
}

TEST_F(StructureSerializationTest, AFirmwareVersionTheClassKnowsNamesTheFrame) {
    auto sounder = catalogue.make(kSounderType, deviceAddress(1, 1, 1));
    struct Case {
        VersionType firmware;
        TypeVer expected;
    };
    const Case cases[] = {
        {VersionType(3, 2, 0), TypeVer(kSounderType, VersionType(3, 2, 0))},  // inside the class's range
        {VersionType(4, 0, 0), TypeVer(kSounderType, VersionType(3, 0, 0))},  // unknown: the class's own
    };
    for (const Case& c : cases) {
        *dynamic_cast<VersionParam*>(sounder->getEditableParam(kFirmwareParam)) = c.firmware;
        EXPECT_EQ(DeviceFrameHeader::getElementTypeAndVersion(*sounder), c.expected);
    }
}

TEST_F(StructureSerializationTest, ChunkedWritingStopsAfterTheElementThatReachedTheSize) {
    auto loop = catalogue.make(kLoopType, loopAddress(1, 1));
    loop->addChild(deviceAddress(1, 1, 1), catalogue.make(kDetectorType, {}));
    loop->addChild(deviceAddress(1, 1, 2), catalogue.make(kDetectorType, {}));
    SendStream out;
    DataTransferSerializer serializer(out, *loop);

    std::vector<std::size_t> framesAfterEachCall;
    bool more = true;
    while (more) {
        more = serializer.serializeNextPacket(1);
        framesAfterEachCall.push_back(framesOf(out).size());
    }
    EXPECT_EQ(framesAfterEachCall, (std::vector<std::size_t>{1, 2, 3}));
    // A size no element reaches writes everything in one call.
    SendStream whole;
    EXPECT_FALSE(DataTransferSerializer(whole, *loop).serializeNextPacket(1 << 30));
    EXPECT_EQ(framesOf(whole).size(), 3u);
}

TEST_F(StructureSerializationTest, MaskedElementsAreLeftOutOnlyWhereMaskingIsNotCarried) {
    SmallNetwork network(catalogue);
    auto& masked = dynamic_cast<FireSystemElement&>(*network.root->getChildAt(0)->getChildAt(1));
    setMasked(masked);

    SendStream carried;
    DataTransferSerializer(carried, *network.root).serialize();
    const std::vector<Frame> all = framesOf(carried);
    ASSERT_EQ(all.size(), 6u);
    // The masked-state packet: 2 length, 2 command, the bool, 2 CRC.
    EXPECT_EQ(all[3].payload[4], 1);
    EXPECT_EQ(all[2].payload[4], 0);

    SendStream notCarried;
    UnmaskedOnlySerializer(notCarried, *network.root).serialize();
    const std::vector<Frame> unmasked = framesOf(notCarried);
    ASSERT_EQ(unmasked.size(), 5u);
    for (const Frame& frame : unmasked) {
        EXPECT_FALSE(frame.address.isIdentical(masked.getAddress()));
        EXPECT_EQ(frame.commands, (std::vector<unsigned>{kLevelMessage})) << "no masked-state packet";
    }
}

TEST_F(StructureSerializationTest, InTheDataTransferContextALogicalNodeCarriesOnlyItsParameters) {
    auto site = catalogue.make(kSiteType, {});
    site->addChild(networkAddress(1), catalogue.make(kNetworkType, {}));
    for (bool context : {false, true}) {
        SendStream out;
        DataTransferSerializer serializer(out, *site);
        if (context) {
            serializer.setDataTransferContext();
        }
        serializer.serialize();
        const std::vector<Frame> frames = framesOf(out);
        ASSERT_EQ(frames.size(), 2u);
        const std::vector<unsigned> expected =
            context ? std::vector<unsigned>{kSiteMessage} : std::vector<unsigned>{11850, kSiteMessage};
        EXPECT_EQ(frames[0].commands, expected);
        // Other elements keep the masked-state packet.
        EXPECT_EQ(frames[1].commands, (std::vector<unsigned>{11850, kLevelMessage}));
    }
}

// ---- reading ----------------------------------------------------------------------------

TEST_F(StructureSerializationTest, ATreeReadsBackWithEveryElementUnderItsContainer) {
    const SmallNetwork network(catalogue);
    SendStream out;
    DataTransferSerializer(out, *network.root).serialize();

    for (bool loader : {false, true}) {
        RecvStream in(out, -1);
        std::unique_ptr<FireSystemElement> root =
            loader ? LoaderDeserializer(in, 0, nullptr).deserialize() : DataTransferDeserializer(in, 0, nullptr).deserialize();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(walk(*root), walk(*network.root));
        EXPECT_EQ(in.getSize(), 0);
        EXPECT_NE(dynamic_cast<OfflineState*>(root->getState()), nullptr);
    }
}

TEST_F(StructureSerializationTest, MaskedStatePacketMasksOnlyWithANonZeroByte) {
    for (std::uint8_t flag : {0, 1}) {
        SendStream out;
        appendDeviceFrame(out, kNetwork, networkAddress(1), {{11850, {flag}}, {kLevelMessage, levelBytes(7)}});
        RecvStream in(out, -1);
        DataTransferDeserializer reader(in, 0, nullptr);
        const std::unique_ptr<FireSystemElement> root = reader.deserialize();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getState()->isMasked(), flag == 1);
        EXPECT_EQ(TestCatalogue::levelOf(*root), 7) << "the parameters after it are read";
        EXPECT_TRUE(reader.getErrorLog().isEmpty());
    }
}

TEST_F(StructureSerializationTest, IgnoredPacketsAheadOfTheMessagesAreConsumed) {
    SendStream out;
    appendDeviceFrame(out, kNetwork, networkAddress(1),
                      {{11861, {1, 2, 3}}, {11900, {}}, {11850, {1}}, {11900, {9}}, {kLevelMessage, levelBytes(5)}});
    RecvStream in(out, -1);
    DataTransferDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getState()->isMasked());
    EXPECT_EQ(TestCatalogue::levelOf(*root), 5);
    EXPECT_TRUE(reader.getErrorLog().isEmpty());
}

TEST_F(StructureSerializationTest, DevicesWrittenUnderOldNamesLoadAsTheirCurrentClasses) {
    struct Case {
        TypeVer written;
        TypeVer loaded;
    };
    const Case cases[] = {
        {TypeVer(kDetectorType, VersionType(2, 13, 0)), kDetector},
        {TypeVer(12002, VersionType(1, 0, 0)), TypeVer(kRenamedType, VersionType(1, 0, 0))},
    };
    for (const Case& c : cases) {
        SendStream out;
        appendDeviceFrame(out, kNetwork, networkAddress(1), {});
        appendDeviceFrame(out, kLoop, loopAddress(1, 1), {});
        appendDeviceFrame(out, c.written, deviceAddress(1, 1, 4), {});
        RecvStream in(out, -1);
        DataTransferDeserializer reader(in, 0, nullptr);
        const std::unique_ptr<FireSystemElement> root = reader.deserialize();
        ASSERT_NE(root, nullptr);
        const FireSystemElement* device = root->getElement(deviceAddress(1, 1, 4));
        ASSERT_NE(device, nullptr) << c.written.getId();
        EXPECT_EQ(device->getClassInfo().getTypeAndVersion(), c.loaded);
        EXPECT_TRUE(reader.getErrorLog().isEmpty());
    }
}

TEST_F(StructureSerializationTest, AContextStandsAboveTheNewTreeOnlyWhileItsElementsAreSetUp) {
    const SmallNetwork existing(catalogue);
    const int childrenBefore = existing.root->getChildCount();
    // An element model that notes the root of each element's parent chain at set-up.
    class RecordingModel : public ElementModelInfo {
    public:
        RecordingModel() : ElementModelInfo(0, InternationalString(), 1, 1) {}
        std::unique_ptr<ElementState> createState(ElementState::Status status) const override {
            return DefaultElementModelInfo::getReference().createState(status);
        }
        std::unique_ptr<ElementState> changeState(const ElementState&, ElementState::Status) const override {
            return nullptr;
        }
        void setupNode(FireSystemElement& node, const FireSystemElement* parent) const override {
            ElementModelInfo::setupNode(node, parent);
            tops.push_back(parent == nullptr ? nullptr : &parent->getRoot());
        }
        mutable std::vector<const TreeNode*> tops;
    } model;
    SendStream out;
    appendDeviceFrame(out, kLoop, loopAddress(1, 3), {});
    appendDeviceFrame(out, kDetector, deviceAddress(1, 3, 1), {});
    RecvStream in(out, -1);
    DataTransferDeserializer reader(in, 0, &model);
    reader.setContext(existing.root.get());
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(model.tops.size(), 2u);
    EXPECT_EQ(model.tops[0], existing.root.get()) << "the root is set up with the context as its parent";
    EXPECT_EQ(model.tops[1], existing.root.get()) << "a child sees the context above the new root";
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(existing.root->getChildCount(), childrenBefore);
}

TEST_F(StructureSerializationTest, AnUnknownRootGivesNoTreeAndAnUpgradeEntryAtItsOwnAddress) {
    const TypeVer unknown(4242, VersionType(1, 0, 0));
    SendStream out;
    appendDeviceFrame(out, unknown, loopAddress(3, 5), {});
    for (bool loader : {false, true}) {
        RecvStream in(out, -1);
        std::unique_ptr<StructDeserializer> reader;
        if (loader) {
            reader = std::make_unique<LoaderDeserializer>(in, 0, nullptr);
        } else {
            reader = std::make_unique<DataTransferDeserializer>(in, 0, nullptr);
        }
        EXPECT_EQ(reader->deserialize(), nullptr);
        const auto& upgrades = reader->getErrorLog().getUpgradeDevices();
        ASSERT_EQ(upgrades.size(), 1u);
        EXPECT_EQ(upgrades[0].typeVer, unknown);
        EXPECT_EQ(upgrades[0].address, loopAddress(3, 5));
        EXPECT_FALSE(reader->getErrorLog().areAllDevicesKnown());
    }
}

TEST_F(StructureSerializationTest, TheLoaderRefusingARootReadsNoFrameAheadForItsAddress) {
    // The frame after the unknown root is still read as an element of its own.
    SendStream out;
    appendDeviceFrame(out, TypeVer(4242, VersionType(1, 0, 0)), loopAddress(3, 5), {});
    appendDeviceFrame(out, kNetwork, networkAddress(1), {{kLevelMessage, levelBytes(9)}});
    RecvStream in(out, -1);
    LoaderDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getClassInfo().getId(), kNetworkType);
    EXPECT_EQ(TestCatalogue::levelOf(*root), 9);
    ASSERT_EQ(reader.getErrorLog().getUpgradeDevices().size(), 1u);
    EXPECT_EQ(reader.getErrorLog().getUpgradeDevices()[0].address, loopAddress(3, 5));
}

TEST_F(StructureSerializationTest, TheLoaderTakesTheClosestVersionAndListsTheDeviceAsOldOrUpgrade) {
    struct Case {
        VersionType written;
        bool upgrade;
    };
    const Case cases[] = {{VersionType(2, 0, 0), false}, {VersionType(9, 0, 0), true}};
    for (const Case& c : cases) {
        SendStream out;
        appendDeviceFrame(out, kNetwork, networkAddress(1), {});
        appendDeviceFrame(out, kLoop, loopAddress(1, 1), {});
        appendDeviceFrame(out, TypeVer(kSounderType, c.written), deviceAddress(1, 1, 2), {{kLevelMessage, levelBytes(3)}});
        RecvStream in(out, -1);
        LoaderDeserializer reader(in, 0, nullptr);
        const std::unique_ptr<FireSystemElement> root = reader.deserialize();
        ASSERT_NE(root, nullptr);
        const FireSystemElement* sounder = root->getElement(deviceAddress(1, 1, 2));
        ASSERT_NE(sounder, nullptr) << "loaded with the closest version";
        EXPECT_EQ(TestCatalogue::levelOf(*sounder), 3);
        const DeserializerErrorLog& log = reader.getErrorLog();
        EXPECT_EQ(log.getUpgradeDevices().size(), c.upgrade ? 1u : 0u);
        EXPECT_EQ(log.getOldDevices().size(), c.upgrade ? 0u : 1u);
        EXPECT_TRUE(log.getReadErrors().empty());

        // Without forced loading the device is left out and listed for an upgrade.
        RecvStream again(out, -1);
        DataTransferDeserializer strict(again, 0, nullptr);
        const std::unique_ptr<FireSystemElement> strictRoot = strict.deserialize();
        ASSERT_NE(strictRoot, nullptr);
        EXPECT_EQ(strictRoot->getElement(deviceAddress(1, 1, 2)), nullptr);
        EXPECT_EQ(strict.getErrorLog().getUpgradeDevices().size(), 1u);
    }
}

TEST_F(StructureSerializationTest, ChildrenOfAFailedDeviceGoUnderWhateverContainerMatches) {
    SendStream out;
    appendDeviceFrame(out, kNetwork, networkAddress(1), {});
    appendDeviceFrame(out, kLoop, loopAddress(1, 1), {});
    appendDeviceFrame(out, TypeVer(4242, VersionType()), loopAddress(1, 2), {});  // an unknown loop
    appendDeviceFrame(out, kDetector, deviceAddress(1, 2, 1), {});                // its child: no container
    appendDeviceFrame(out, kDetector, deviceAddress(1, 1, 3), {});
    RecvStream in(out, -1);
    DataTransferDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getElement(deviceAddress(1, 1, 3)), nullptr);
    EXPECT_EQ(root->getElement(deviceAddress(1, 2, 1)), nullptr);
    const DeserializerErrorLog& log = reader.getErrorLog();
    EXPECT_EQ(log.getUpgradeDevices().size(), 1u);
    ASSERT_EQ(log.getReadErrors().size(), 1u);
    EXPECT_TRUE(log.getReadErrors()[0].address.isEmpty());
}

TEST_F(StructureSerializationTest, ADeviceItsContainerDoesNotTakeIsListedAsAReadError) {
    SendStream out;
    appendDeviceFrame(out, kNetwork, networkAddress(1), {{kLevelMessage, levelBytes(1)}});
    appendDeviceFrame(out, kNetwork, networkAddress(2), {{kLevelMessage, levelBytes(2)}});
    RecvStream in(out, -1);
    DataTransferDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TestCatalogue::levelOf(*root), 1);
    EXPECT_EQ(root->getChildCount(), 0);
    EXPECT_EQ(reader.getErrorLog().getReadErrors().size(), 1u);
}

TEST_F(StructureSerializationTest, DamagedStreamsEndWithoutATreeOrWithWhatWasRead) {
    SendStream good;
    appendDeviceFrame(good, kNetwork, networkAddress(1), {{kLevelMessage, levelBytes(4)}});
    const StreamBytes goodBytes = [&] {
        RecvStream copy(good, -1);
        const std::uint8_t* data = copy.getRawDataPtr();
        return StreamBytes(data, data + copy.getSize());
    }();
    struct Case {
        const char* name;
        StreamBytes bytes;
        bool root;
    };
    StreamBytes trailingByte = goodBytes;
    trailingByte.push_back(0x07);
    StreamBytes badCrc = goodBytes;
    badCrc.back() ^= 0xFF;
    StreamBytes cut(goodBytes.begin(), goodBytes.end() - 3);
    const Case cases[] = {
        {"one byte", {0x05}, false},
        {"length beyond the stream", {0xFF, 0x7F, 0x00}, false},
        {"bad check", badCrc, false},
        {"cut short", cut, false},
        {"a byte after a good frame", trailingByte, true},
    };
    for (const Case& c : cases) {
        RecvStream in(c.bytes);
        DataTransferDeserializer reader(in, 0, nullptr);
        const std::unique_ptr<FireSystemElement> root = reader.deserialize();
        EXPECT_EQ(root != nullptr, c.root) << c.name;
        EXPECT_EQ(in.getSize(), 0) << c.name;
        EXPECT_FALSE(reader.getErrorLog().getReadErrors().empty()) << c.name;
    }
}

TEST_F(StructureSerializationTest, AShadowDeviceGoesToTheElementWithShadowDevicesWhateverItsAddressSays) {
    SendStream out;
    appendDeviceFrame(out, kNetwork, networkAddress(1), {});
    appendDeviceFrame(out, kLoop, loopAddress(1, 1), {});
    appendDeviceFrame(out, kDetector, deviceAddress(1, 1, 1), {});
    // Two levels below the loop: by the address rules alone no container would take it.
    AddressType repeaterAddress = deviceAddress(1, 1, 9);
    repeaterAddress.setSubNodeAddress(4);
    appendDeviceFrame(out, TypeVer(kRepeaterType, VersionType()), repeaterAddress, {{kLevelMessage, levelBytes(6)}});
    appendDeviceFrame(out, kDetector, deviceAddress(1, 1, 2), {});
    RecvStream in(out, -1);
    DataTransferDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(reader.getErrorLog().isEmpty());
    // The detectors around it stay in their loop; the repeater stands under the network.
    ASSERT_EQ(root->getChildCount(), 2);
    const auto& loop = dynamic_cast<const FireSystemElement&>(*root->getChildAt(0));
    EXPECT_EQ(loop.getChildCount(), 2);
    const auto& repeater = dynamic_cast<const FireSystemElement&>(*root->getChildAt(1));
    EXPECT_EQ(repeater.getClassInfo().getId(), kRepeaterType);
    EXPECT_EQ(repeater.getAddress(), repeaterAddress);
    EXPECT_EQ(TestCatalogue::levelOf(repeater), 6);
}

TEST_F(StructureSerializationTest, AMandatoryChildIsFilledInWhereItsParentMadeItAndNeverMadeTwice) {
    SendStream out;
    appendDeviceFrame(out, kNetwork, networkAddress(1), {});
    appendDeviceFrame(out, kLoop, loopAddress(1, 1), {});
    appendDeviceFrame(out, TypeVer(kScannerType, VersionType()), deviceAddress(1, 1, 5), {});
    AddressType pipe = deviceAddress(1, 1, 5);
    pipe.setSubNodeAddress(1);
    appendDeviceFrame(out, TypeVer(kPipeType, VersionType()), pipe, {{kLevelMessage, levelBytes(8)}});
    AddressType missingPipe = pipe;
    missingPipe.setSubNodeAddress(2);
    appendDeviceFrame(out, TypeVer(kPipeType, VersionType()), missingPipe, {{kLevelMessage, levelBytes(9)}});
    RecvStream in(out, -1);
    DataTransferDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    const FireSystemElement* scanner = root->getElement(deviceAddress(1, 1, 5));
    ASSERT_NE(scanner, nullptr);
    ASSERT_EQ(scanner->getChildCount(), 1);
    EXPECT_EQ(TestCatalogue::levelOf(dynamic_cast<const FireSystemElement&>(*scanner->getChildAt(0))), 8);
    // A mandatory child its parent did not make is not made by the reader: the device is
    // listed as not loaded.
    ASSERT_EQ(reader.getErrorLog().getUpgradeDevices().size(), 1u);
    EXPECT_EQ(reader.getErrorLog().getUpgradeDevices()[0].address, missingPipe);
    EXPECT_TRUE(reader.getErrorLog().getReadErrors().empty());
}
