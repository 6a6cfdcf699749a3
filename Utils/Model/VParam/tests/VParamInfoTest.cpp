#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/VDescriptor.h"
#include "Utils/Model/VParam/VParamInfo.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

#include "Utils/Model/VParam/tests/TestParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Attr = VParamInfo;

class FlagInfo : public TestIntInfo {
public:
    FlagInfo(std::uint16_t id, bool isStatus, bool isReadOnly) : TestIntInfo(id, 0) {
        // The flag form of the constructor is protected; reach it through a local subclass.
        struct Probe : VParamInfo {
            Probe(std::uint16_t id, bool s, bool r) : VParamInfo("Probe", id, 0, 0, nullptr, s, r) {}
            std::unique_ptr<VParamInfo> clone() const override { return nullptr; }
            std::unique_ptr<VParam> createInitialParam() const override { return nullptr; }
        } probe(id, isStatus, isReadOnly);
        attributes = probe.getAttributes();
    }
    std::uint32_t attributes = 0;
};

class NamedOnly : public VDescriptor {
public:
    const char16_t* getName() const override { return u"Pump"; }
};

}  // namespace

TEST(VParamInfo, AttributesFromFlags) {
    EXPECT_EQ(FlagInfo(1, true, false).attributes, 38u);
    EXPECT_EQ(FlagInfo(1, false, true).attributes, 2u);
    EXPECT_EQ(FlagInfo(1, true, true).attributes, 38u);
    EXPECT_EQ(FlagInfo(1, false, false).attributes, 1u);

    const TestIntInfo status(1, 0, 38);
    EXPECT_TRUE(status.isStatus());
    EXPECT_TRUE(status.isReadOnly());
    EXPECT_TRUE(status.isInitEmpty());
    EXPECT_FALSE(status.isConfig());

    const TestIntInfo zeroMask(1, 0, 0);
    EXPECT_TRUE(zeroMask.isConfig());
    EXPECT_EQ(zeroMask.getAttributes(), 1u);

    const TestIntInfo obfuscated(1, 0, 1024);
    EXPECT_TRUE(obfuscated.shouldBeObfuscated());
    EXPECT_FALSE(obfuscated.isConfig());
    EXPECT_FALSE(obfuscated.isPersistentStatus());
    EXPECT_NE(obfuscated.serializeToXML(-2).find(u"Attrib=\"\">"), InternationalString::npos);

    const TestIntInfo readOnly(1, 0, 2);
    EXPECT_TRUE(readOnly.hasAttribute(static_cast<VParamInfo::ParamAttribute>(33)));
    EXPECT_FALSE(readOnly.hasAttribute(Attr::ConfigType));
}

TEST(VParamInfo, SchemaDumpAttributeText) {
    TestIntInfo flow(40000, 0, VParamInfo::attributeMask(Attr::ReadOnlyType) | VParamInfo::attributeMask(Attr::StatusType));
    flow.setName(u"Flow");
    EXPECT_EQ(flow.serializeToXML(-2),
              u"Label=\"-1\" Id=\"40000\" Attrib=\"ReadOnlyType|StatusType\"> <!-- Flow -->");
    EXPECT_EQ(flow.serializeToXML(-1), u"VParamInfo::TestInt");
    EXPECT_EQ(flow.serializeToXML(-3), u"");
    EXPECT_EQ(flow.VParamInfo::serializeToXML(0), u"");
    EXPECT_EQ(flow.VParamInfo::serializeToXML(-1), u"VParamInfo");
}

TEST(VParamInfo, SchemaDumpBodyAndWrapping) {
    TestIntInfo buzzer(7, 1);
    buzzer.setName(u"Buzzer");
    EXPECT_EQ(buzzer.serializeToXML(0), u"\t<InitialValue>1</InitialValue>\n");
    EXPECT_EQ(buzzer.serializeToXML(129),
              u"\t<Param Type=\"TestInt\" Label=\"-1\" Id=\"7\" Attrib=\"ConfigType\"> <!-- Buzzer -->\n"
              u"\t\t<InitialValue>1</InitialValue>\n"
              u"\t</Param>\n");
}

TEST(VParamInfo, ComparesByUnsignedId) {
    TestIntInfo five(5, 0);
    TestIntInfo big(40000, 0);
    TestIntInfo otherFive(5, 9);
    otherFive.setName(u"Other");
    EXPECT_TRUE(five < big);
    EXPECT_FALSE(big < five);
    EXPECT_TRUE(five == otherFive);
    EXPECT_FALSE(five == big);
}

TEST(VParamInfo, CreatesParametersAndCopies) {
    const TestIntInfo plain(3, 4);
    std::unique_ptr<VParam> param = plain.createParam();
    EXPECT_FALSE(param->isEmpty());
    EXPECT_EQ(param->toString(), u"4");
    EXPECT_EQ(plain.createAbsParam()->getId(), 3);

    TestIntInfo named(3, 4, 0x101);
    named.setName(u"Level");
    std::unique_ptr<VParamInfo> copy = named.clone();
    EXPECT_EQ(InternationalString(copy->getName()), u"Level");
    EXPECT_STREQ(copy->getTypeName(), "TestIntInfo");
    EXPECT_EQ(copy->getAttributes(), 0x101u);
    EXPECT_EQ(copy->createValidator(), nullptr);
    EXPECT_EQ(copy->getParamList(), nullptr);
    EXPECT_EQ(copy->getParamCount(), 0u);

    named.initToEmpty();
    EXPECT_TRUE(named.createParam()->isEmpty());
    named.setName(nullptr);
    EXPECT_EQ(InternationalString(named.getName()), u"");
}

TEST(VDescriptor, DefaultsFallBackToMoreGeneralTexts) {
    const NamedOnly pump;
    EXPECT_EQ(InternationalString(pump.getAbbreviation()), u"Pump");
    EXPECT_EQ(InternationalString(pump.getDescription()), u"Pump");
    EXPECT_EQ(InternationalString(pump.getTooltip()), u"Pump");
    EXPECT_EQ(InternationalString(pump.getSerializationName()), u"Pump");
    EXPECT_EQ(pump.getIcon(), nullptr);

    const DelegateVDescriptor delegate(pump);
    const DelegateVDescriptor copy(delegate);
    EXPECT_EQ(InternationalString(copy.getTooltip()), u"Pump");
    EXPECT_EQ(&copy.getDelegate(), &pump);

    TestIntInfo info(1, 0);
    info.setName(u"Alarm");
    EXPECT_EQ(InternationalString(info.getAbbreviation()), u"Alarm");
    EXPECT_EQ(InternationalString(info.getDescription()), u"");
    EXPECT_EQ(InternationalString(info.getSerializationName()), u"");
}

TEST(VParamInfoVisitor, GeneralVisitIsTheDefault) {
    struct Recorder : VParamInfoVisitor {
        void visitVParamInfo(const VParamInfo& info) override { seen.push_back(info.getId()); }
        std::vector<int> seen;
    } visitor;
    const TestIntInfo info(12, 0);
    info.accept(visitor);
    EXPECT_EQ(visitor.seen, std::vector<int>{12});
}
