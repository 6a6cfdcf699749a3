#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Core/Model/Devices/Serialization/LogicalDeserializer.h"
#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/LogicalSerializer.h"
#include "Core/Model/Devices/Serialization/LogicalTreeIterator.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"

#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace structure_test;

namespace {

void setAbbrev(FireSystemElement& site, const char16_t* abbreviation) {
    *dynamic_cast<StringParam*>(site.getEditableParam(LogicalNode::SiteAbbrevParamId)) = InternationalString(abbreviation);
    dynamic_cast<LogicalNode&>(site).synchronizeSiteAddress();
}

AddressType onSite(AddressType address, const FireSystemElement& site) {
    address.setSiteAddress(site.getAddress().getSiteAddress());
    return address;
}

// Site HQ holding site B, which holds network 1 with loop 1 and a detector at node 3.
struct Sites {
    explicit Sites(const TestCatalogue& catalogue) : root(catalogue.make(kSiteType, {})) {
        setAbbrev(*root, u"HQ");
        auto sub = catalogue.make(kSiteType, {});
        setAbbrev(*sub, u"B");
        auto network = catalogue.make(kNetworkType, onSite(networkAddress(1), *sub), 1);
        auto loop = catalogue.make(kLoopType, {}, 2);
        loop->addChild(onSite(deviceAddress(1, 1, 3), *sub), catalogue.make(kDetectorType, {}, 3));
        network->addChild(onSite(loopAddress(1, 1), *sub), std::move(loop));
        site = sub.get();
        const AddressType networkAt = network->getAddress();
        sub->addChild(networkAt, std::move(network));
        const AddressType subAt = sub->getAddress();
        root->addChild(subAt, std::move(sub));
    }
    FireSystemElement& detector() const { return *site->getElement(onSite(deviceAddress(1, 1, 3), *site)); }
    std::unique_ptr<FireSystemElement> root;
    FireSystemElement* site = nullptr;
};

struct LogicalFrame {
    int typeId;
    InternationalString parentAbbrev;
};

std::vector<LogicalFrame> logicalFramesOf(const SendStream& written) {
    RecvStream input(written, -1);
    LogicalFrameBuilder builder;
    std::vector<LogicalFrame> frames;
    while (input.getSize() > 0) {
        RecvStream payload;
        const std::unique_ptr<VMessageHeader> header = builder.removeFrame(payload, input);
        const auto* logical = dynamic_cast<const LogicalFrameHeader*>(header.get());
        if (logical == nullptr) {
            ADD_FAILURE() << "not a logical frame";
            break;
        }
        frames.push_back({logical->getDeviceTypeAndVersion().getId(), logical->getParentSiteAbbrev()});
    }
    return frames;
}

std::vector<int> walkTypes(TreeNode& root, bool stopAtConnections) {
    std::vector<int> types;
    LogicalTreeIterator walk(root, stopAtConnections);
    while (walk.hasMore()) {
        types.push_back(dynamic_cast<FireSystemElement&>(*walk.getNext()).getClassInfo().getId());
    }
    return types;
}

class LogicalStructureTest : public ::testing::Test {
protected:
    TestCatalogue catalogue;
};

}  // namespace

TEST_F(LogicalStructureTest, TheLogicalWalkDoesNotEnterConnectedDevicesBelowASite) {
    Sites sites(catalogue);
    auto& network = dynamic_cast<TestDevice&>(*sites.site->getChildAt(0));
    network.setConnectable();
    EXPECT_EQ(walkTypes(*sites.root, false), (std::vector<int>{kSiteType, kSiteType, kNetworkType}));
    // From the device itself, its inside is walked whatever the flag.
    const std::vector<int> whole{kNetworkType, kLoopType, kDetectorType};
    EXPECT_EQ(walkTypes(network, false), whole);
    EXPECT_EQ(walkTypes(network, true), whole);
}

TEST_F(LogicalStructureTest, EveryElementGoesOutInALogicalFrameNamingItsParentSiteMaskedOrNot) {
    Sites sites(catalogue);
    dynamic_cast<OfflineState&>(*sites.detector().getState()).setMasked(true);
    SendStream out;
    LogicalSerializer(out, *sites.root).serialize();
    const std::vector<LogicalFrame> frames = logicalFramesOf(out);
    ASSERT_EQ(frames.size(), 5u);
    const int types[] = {kSiteType, kSiteType, kNetworkType, kLoopType, kDetectorType};
    const char16_t* parents[] = {u"", u"HQ", u"B", u"", u""};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].typeId, types[i]) << i;
        EXPECT_EQ(frames[i].parentAbbrev, InternationalString(parents[i])) << i;
    }
}

TEST_F(LogicalStructureTest, ASiteTreeReadsBackUnderItsSitesWithTheirAbbreviations) {
    Sites sites(catalogue);
    dynamic_cast<OfflineState&>(*sites.detector().getState()).setMasked(true);
    SendStream out;
    LogicalSerializer(out, *sites.root).serialize();

    RecvStream in(out, -1);
    LogicalDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(reader.getErrorLog().isEmpty());
    ASSERT_TRUE(root->isLogicalNode());
    EXPECT_EQ(dynamic_cast<LogicalNode&>(*root).getSiteAbbrev(), u"HQ");
    ASSERT_EQ(root->getChildCount(), 1);
    auto& sub = dynamic_cast<LogicalNode&>(*root->getChildAt(0));
    EXPECT_EQ(sub.getSiteAbbrev(), u"B");
    ASSERT_EQ(sub.getChildCount(), 1);
    const auto& network = dynamic_cast<const FireSystemElement&>(*sub.getChildAt(0));
    EXPECT_EQ(network.getClassInfo().getId(), kNetworkType);
    EXPECT_EQ(network.getAddress().getSiteAddress(), sub.getAddress().getSiteAddress());
    const FireSystemElement* detector = network.getElement(onSite(deviceAddress(1, 1, 3), sub));
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(TestCatalogue::levelOf(*detector), 3);
    EXPECT_TRUE(detector->getState()->isMasked());
}

TEST_F(LogicalStructureTest, AFrameNamingASiteThatWasNeverReadIsAReadError) {
    SendStream out;
    LogicalFrameBuilder builder;
    SendStream empty;
    builder.addFrame(empty, LogicalFrameHeader(AddressType(), TypeVer(kSiteType, VersionType()), u""), out);
    builder.addFrame(empty, LogicalFrameHeader(networkAddress(1), TypeVer(kNetworkType, VersionType()), u"ZZ"), out);
    RecvStream in(out, -1);
    LogicalDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildCount(), 0);
    EXPECT_EQ(reader.getErrorLog().getReadErrors().size(), 1u);
}

TEST_F(LogicalStructureTest, SiteAbbreviationsDifferingOnlyInCaseCountAsOneDuplicate) {
    auto root = catalogue.make(kSiteType, {});
    setAbbrev(*root, u"HQ");
    for (const char16_t* abbreviation : {u"Qx", u"QX"}) {
        auto sub = catalogue.make(kSiteType, {});
        setAbbrev(*sub, abbreviation);
        const AddressType at = sub->getAddress();
        root->addChild(at, std::move(sub));
    }
    const auto& node = dynamic_cast<const LogicalNode&>(*root);
    EXPECT_EQ(node.findDuplicateSiteAbbreviations(), std::vector<InternationalString>{u"QX"});
    // Each sub-site on its own holds no repeat.
    EXPECT_TRUE(dynamic_cast<const LogicalNode&>(*root->getChildAt(0)).findDuplicateSiteAbbreviations().empty());
}

TEST_F(LogicalStructureTest, PanelNetworksOnNetworkOneLoseTheirNetworkNumber) {
    SendStream out;
    LogicalFrameBuilder builder;
    SendStream empty;
    builder.addFrame(empty, LogicalFrameHeader(AddressType(), TypeVer(kSiteType, VersionType()), u""), out);
    // The site's own abbreviation is read from its packets; without any it keeps the one it was given.
    RecvStream probe(out, -1);
    const std::unique_ptr<FireSystemElement> lone = LogicalDeserializer(probe, 0, nullptr).deserialize();
    ASSERT_NE(lone, nullptr);
    const InternationalString abbreviation = dynamic_cast<LogicalNode&>(*lone).getSiteAbbrev();
    SendStream stream;
    SimplePacketFramer packets;
    SendStream payload;
    SendStream& text = packets.provideSendStream();
    text << abbreviation;
    packets.addFrame(text, PacketHdr(kSiteMessage), payload);
    builder.addFrame(payload, LogicalFrameHeader(AddressType(), TypeVer(kSiteType, VersionType()), u""), stream);
    builder.addFrame(empty, LogicalFrameHeader(networkAddress(1), TypeVer(kPanelNetworkType, VersionType()), abbreviation), stream);
    builder.addFrame(empty, LogicalFrameHeader(networkAddress(2), TypeVer(kNetworkType, VersionType()), abbreviation), stream);
    RecvStream in(stream, -1);
    LogicalDeserializer reader(in, 0, nullptr);
    const std::unique_ptr<FireSystemElement> root = reader.deserialize();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(reader.getErrorLog().isEmpty());
    ASSERT_EQ(root->getChildCount(), 2);
    std::vector<std::pair<int, int>> networks;
    for (int i = 0; i < 2; ++i) {
        const auto& child = dynamic_cast<const FireSystemElement&>(*root->getChildAt(i));
        networks.emplace_back(child.getClassInfo().getId(), child.getAddress().getNetworkAddress());
    }
    std::sort(networks.begin(), networks.end());
    EXPECT_EQ(networks, (std::vector<std::pair<int, int>>{{kNetworkType, 2}, {kPanelNetworkType, 0}}));
}
