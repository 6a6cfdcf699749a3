#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

using Flag = VParamInfo::ParamAttribute;
constexpr std::uint32_t bit(Flag flag) { return VParamInfo::attributeMask(flag); }

// A class with the standard parameters plus the extra ones given, the associations given
// and a location text of the given length.
class ParamClassInfo : public ElementClassInfo {
public:
    explicit ParamClassInfo(std::uint16_t id, OwnedInfoList extra = {},
                            std::vector<std::shared_ptr<ParamAssociation>> associations = {}, int locationLength = 21)
        : ElementClassInfo(InternationalString(u"Params"), id, VersionType(), VersionType()),
          m_extra(std::move(extra)), m_associations(std::move(associations)), m_locationLength(locationLength) {
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }
    using ElementClassInfo::loadIcon;

protected:
    void setupParamInfo() override {
        ElementClassInfo::setupParamInfo();
        appendParameters(std::move(m_extra));
    }
    void defineAssociations(std::vector<std::unique_ptr<ParamAssociation>>& associations) override {
        for (const auto& association : m_associations) {
            associations.push_back(std::make_unique<Forwarding>(association));
        }
    }
    int getLocationStrLength() const override { return m_locationLength; }

private:
    // Lets a test hand the same association to the class and keep looking at it.
    class Forwarding : public ParamAssociation {
    public:
        explicit Forwarding(std::shared_ptr<ParamAssociation> target) : m_target(std::move(target)) {}
        IdList getAffectedParams(unsigned id) const override { return m_target->getAffectedParams(id); }

    private:
        std::shared_ptr<ParamAssociation> m_target;
    };

    OwnedInfoList m_extra;
    std::vector<std::shared_ptr<ParamAssociation>> m_associations;
    int m_locationLength;
};

std::unique_ptr<AbstractParamInfo> integer(std::uint16_t id, std::uint32_t attributes = 0) {
    return std::make_unique<IntegerParamInfo>(id, 0, 0, 0, nullptr, attributes, 0, 100);
}

ElementClassInfo::OwnedInfoList params(std::vector<std::unique_ptr<AbstractParamInfo>> infos) {
    return infos;
}

std::vector<std::uint16_t> idsOf(const ElementClassInfo::ParamInfoList& infos) {
    std::vector<std::uint16_t> ids;
    for (const AbstractParamInfo* info : infos) {
        ids.push_back(info->getId());
    }
    return ids;
}

std::vector<std::uint16_t> idsOf(const std::vector<VParamKey>& keys) {
    std::vector<std::uint16_t> ids;
    for (const VParamKey& key : keys) {
        ids.push_back(key.getId());
    }
    return ids;
}

TEST(ElementClassInfoParamsTest, EveryElementClassDeclaresTheStandardParametersWithTheirAttributes) {
    const ParamClassInfo info(70);
    struct Expected {
        std::uint16_t id;
        const char* kind;  // the type word of the schema dump
        std::uint32_t attributes;
    };
    constexpr std::uint32_t status = bit(Flag::StatusType) | bit(Flag::ReadOnlyType) | bit(Flag::InitEmpty);
    constexpr std::uint32_t classLevel = bit(Flag::ReadOnlyType) | bit(Flag::ClassLevelType);
    const Expected expected[] = {
        {501, "Address", bit(Flag::ConfigType)},
        {502, "String", bit(Flag::ConfigType)},
        {506, "Implied", classLevel},
        {507, "Implied", classLevel | bit(Flag::BitmapType)},
        {508, "Version", bit(Flag::ReadOnlyType) | bit(Flag::StatusType) | bit(Flag::PersistentStatusType)},
        {509, "Implied", classLevel},
        {700, "Enum", status},
        {701, "Integer", status},
    };
    const AbstractParamInfoList& list = *info.getParamList();
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        const auto* value = dynamic_cast<const VParamInfo*>(list[i]);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getId(), expected[i].id);
        EXPECT_EQ(value->getAttributes(), expected[i].attributes);
        EXPECT_NE(value->serializeToXML(-1).toUtf8().find(expected[i].kind), std::string::npos)
            << value->serializeToXML(-1).toUtf8();
    }

    const auto& location = dynamic_cast<const StringParamInfo&>(*info.getParamInfoById(502));
    EXPECT_EQ(location.getMinStringLength(), 0);
    EXPECT_EQ(location.getMaxStringLength(), 21);
    EXPECT_EQ(dynamic_cast<const StringParamInfo&>(*ParamClassInfo(71, {}, {}, 32).getParamInfoById(502))
                  .getMaxStringLength(),
              32);

    const auto& enabled = dynamic_cast<const EnumParamInfo&>(*info.getParamInfoById(700));
    EXPECT_EQ(&enabled.getMapper(), &info.getEnableParamMapper());
    EXPECT_EQ(enabled.getInitialValue(), ElementClassInfo::Enabled);
    EXPECT_TRUE(enabled.isSortedByIndex());
    EXPECT_EQ(info.getEnableParamMapper().getMin(), 0);
    EXPECT_EQ(info.getEnableParamMapper().getSize(), 4);
    const auto& troubles = dynamic_cast<const IntegerParamInfo&>(*info.getParamInfoById(701));
    EXPECT_EQ(troubles.getMin(), 0);
    EXPECT_EQ(troubles.getMax(), 2147483647);
}

TEST(ElementClassInfoParamsTest, AClassThatDeclaresItsOwnParametersWithoutTheBaseHasNoStandardOnes) {
    const TestElementClassInfo own(72);  // appends parameter 1001 and sets up its own list
    EXPECT_NE(own.getParamInfoById(501), nullptr) << "the base set-up still runs for a class that does not override it";

    class OwnListOnly : public ElementClassInfo {
    public:
        OwnListOnly() : ElementClassInfo(InternationalString(u"Own"), 74, VersionType(), VersionType()) { setup(); }
        const char16_t* getSerializationName() const override { return getName(); }
        std::unique_ptr<FireSystemElement> createElement() const override { return nullptr; }

    protected:
        void setupParamInfo() override { appendParameter(integer(508)); }
    };
    const OwnListOnly ownList;
    EXPECT_EQ(idsOf(*ownList.getParamList()), (std::vector<std::uint16_t>{508}));
}

TEST(ElementClassInfoParamsTest, TheDefaultPredicateRejectsOnlyClassLevelValues) {
    const ParamClassInfo info(75);
    const ElementClassInfo::ParamInfoList all(info.getParamList()->begin(), info.getParamList()->end());
    ElementClassInfo::ParamInfoList kept;
    ElementClassInfo::mergeAndFilterParams(kept, &all, &ElementClassInfo::ms_defaultParamPred);
    EXPECT_EQ(idsOf(kept), (std::vector<std::uint16_t>{501, 502, 508, 700, 701}));
    // The class itself is a parameter description but no single value: kept.
    EXPECT_TRUE(ElementClassInfo::ms_defaultParamPred.accept(&info));
}

TEST(ElementClassInfoParamsTest, MergingKeepsIdOrderAndTheFirstOfEqualIds) {
    auto a100 = integer(100);
    auto a300 = integer(300);
    auto b100 = integer(100);
    auto b200 = integer(200);
    auto b400 = integer(400, bit(Flag::ClassLevelType));
    ElementClassInfo::ParamInfoList target;
    ElementClassInfo::mergeAndFilterParams(target, nullptr, nullptr);
    EXPECT_TRUE(target.empty());

    const ElementClassInfo::ParamInfoList first{a100.get(), a300.get()};
    ElementClassInfo::mergeAndFilterParams(target, &first, nullptr);
    const ElementClassInfo::ParamInfoList second{nullptr, b100.get(), b200.get(), b400.get()};
    ElementClassInfo::mergeAndFilterParams(target, &second, &ElementClassInfo::ms_defaultParamPred);
    EXPECT_EQ(target, (ElementClassInfo::ParamInfoList{a100.get(), b200.get(), a300.get()}));
}

// Classes whose containment the test links as the device information manager would.
struct Tree {
    ParamClassInfo top{80, params({})};
    ParamClassInfo loop{81, params({})};
    ParamClassInfo detector{82, [] {
                                ElementClassInfo::OwnedInfoList extra;
                                extra.push_back(integer(1200));
                                return extra;
                            }()};
    ParamClassInfo relay{83, [] {
                             ElementClassInfo::OwnedInfoList extra;
                             extra.push_back(integer(1100));
                             extra.push_back(integer(1300, bit(Flag::ClassLevelType)));
                             return extra;
                         }()};
};

TEST(ElementClassInfoParamsTest, ChildAndDescendantParametersMergeTheAllowedClassesBelow) {
    Tree tree;
    tree.top.updateChildrenList({&tree.loop});
    tree.loop.updateChildrenList({&tree.detector, &tree.relay, &tree.loop});

    EXPECT_EQ(idsOf(tree.top.getChildParameters(&ElementClassInfo::ms_defaultParamPred)),
              (std::vector<std::uint16_t>{501, 502, 508, 700, 701}));
    EXPECT_EQ(idsOf(tree.loop.getChildParameters(&ElementClassInfo::ms_defaultParamPred)),
              (std::vector<std::uint16_t>{501, 502, 508, 700, 701, 1100, 1200}));
    AssertionCapture assertions;
    EXPECT_EQ(idsOf(tree.top.getDescendantDeviceParameters(nullptr)),
              (std::vector<std::uint16_t>{501, 502, 506, 507, 508, 509, 700, 701, 1100, 1200, 1300}));
    EXPECT_EQ(assertions.count(), 0u) << "a class holding its own kind is no cycle";
}

TEST(ElementClassInfoParamsTest, AContainmentCycleEndsTheWalkAndIsReportedOnce) {
    Tree tree;
    // The loop holds the detector, which holds the relay, which holds the loop again.
    tree.loop.updateChildrenList({&tree.detector});
    tree.detector.updateChildrenList({&tree.relay});
    tree.relay.updateChildrenList({&tree.loop, &tree.detector});

    AssertionCapture assertions;
    EXPECT_EQ(idsOf(tree.loop.getDescendantDeviceParameters(&ElementClassInfo::ms_defaultParamPred)),
              (std::vector<std::uint16_t>{501, 502, 508, 700, 701, 1100, 1200}));
    EXPECT_EQ(assertions.count(), 1u);

    // A class reached along two branches is no cycle.
    Tree diamond;
    diamond.top.updateChildrenList({&diamond.loop, &diamond.detector});
    diamond.loop.updateChildrenList({&diamond.detector});
    diamond.detector.updateChildrenList({&diamond.relay});
    assertions.clear();
    EXPECT_EQ(idsOf(diamond.top.getDescendantDeviceParameters(&ElementClassInfo::ms_defaultParamPred)),
              (std::vector<std::uint16_t>{501, 502, 508, 700, 701, 1100, 1200}));
    EXPECT_EQ(assertions.count(), 0u);
}

TEST(ElementClassInfoParamsTest, BaseClassesThatNameEachOtherEndTheContainerQuestion) {
    class Based : public ParamClassInfo {
    public:
        explicit Based(std::uint16_t id) : ParamClassInfo(id) {}
        const ElementClassInfo* getBaseClass() const override { return m_base; }
        const ElementClassInfo* m_base = nullptr;
    };
    Based first(84);
    Based second(85);
    first.m_base = &second;
    second.m_base = &first;
    const ParamClassInfo stranger(86);
    AssertionCapture assertions;
    EXPECT_FALSE(stranger.isValidContainer(first));
    EXPECT_EQ(assertions.count(), 1u);

    second.updateChildrenList({&stranger});
    EXPECT_TRUE(stranger.isValidContainer(first)) << "the base class's children still count";
}

TEST(ElementClassInfoParamsTest, AffectedParametersJoinTheAssociationsAnswers) {
    EXPECT_TRUE(ParamClassInfo(90).getAffectedParams(5u).empty());
    EXPECT_TRUE(ParamClassInfo(90).getParameterAssociations().empty());

    const ParamClassInfo single(91, {}, {std::make_shared<DependentParams>(5, ParamAssociation::IdList{9, 7, 9})});
    EXPECT_EQ(single.getAffectedParams(5u), (std::vector<unsigned>{9, 7, 9})) << "one association: as it answers";
    EXPECT_TRUE(single.getAffectedParams(6u).empty());
    EXPECT_EQ(single.getParameterAssociations().size(), 1u);

    const ParamClassInfo two(92, {},
                             {std::make_shared<DependentParams>(5, ParamAssociation::IdList{9, 7}),
                              std::make_shared<JointlyCoupled>(ParamAssociation::IdList{5, 9, 3})});
    EXPECT_EQ(two.getAffectedParams(5u), (std::vector<unsigned>{3, 5, 7, 9}));
    EXPECT_EQ(two.getAffectedParams(std::vector<unsigned>{5}), (std::vector<unsigned>{3, 5, 7, 9}));
    EXPECT_EQ(two.getAffectedParams(std::vector<unsigned>{3}), (std::vector<unsigned>{5, 9, 3}))
        << "one answer among several ids is kept as it is";
    EXPECT_EQ(single.getAffectedParams(std::vector<unsigned>{5, 6, 5}), (std::vector<unsigned>{7, 9}))
        << "answers to several ids are joined, sorted and unique";
}

TEST(ElementClassInfoParamsTest, StatusAndCapabilityKeysFollowTheFlags) {
    ElementClassInfo::OwnedInfoList extra;
    extra.push_back(integer(1001, bit(Flag::StatusType)));
    extra.push_back(integer(1002, bit(Flag::StatusType) | bit(Flag::IdentificationType)));
    extra.push_back(integer(1003, bit(Flag::StatusType) | bit(Flag::CapabilityType)));
    extra.push_back(integer(1004, bit(Flag::CapabilityType)));
    extra.push_back(integer(1005, bit(Flag::StatusType) | bit(Flag::ClassLevelType)));
    const ParamClassInfo info(93, std::move(extra));

    EXPECT_EQ(idsOf(info.getNormalStatusParams(false)), (std::vector<std::uint16_t>{700, 701, 1001}));
    EXPECT_EQ(idsOf(info.getNormalStatusParams(true)), (std::vector<std::uint16_t>{508, 700, 701, 1001, 1002}));
    EXPECT_EQ(idsOf(info.getCapabilityKeys()), (std::vector<std::uint16_t>{1003, 1004}));
}

TEST(ElementClassInfoParamsTest, TheSchemaDumpNamesTheClassPathAndWrapsTheBody) {
    ParamClassInfo info(94);
    EXPECT_EQ(info.serializeToXML(-1).toUtf8(), "ObjectClassInfo::ElementClassInfo");
    EXPECT_EQ(info.serializeToXML(-2), info.ObjectClassInfo::serializeToXML(-2));
    EXPECT_EQ(info.serializeToXML(1), info.ObjectClassInfo::serializeToXML(1));
    const std::string wrapped = info.serializeToXML(0x80 | 1).toUtf8();
    const std::string open = "\t<ParamContainer Type=\"ElementClassInfo\" " + info.serializeToXML(-2).toUtf8() + "\n";
    EXPECT_EQ(wrapped.rfind(open, 0), 0u) << wrapped;
    EXPECT_NE(wrapped.find(info.ObjectClassInfo::serializeToXML(1).toUtf8()), std::string::npos);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 19), "\t</ParamContainer>\n");

    EXPECT_EQ(info.getIconId(), -1);
    info.loadIcon(312);
    EXPECT_EQ(info.getIconId(), 312);
    EXPECT_TRUE(info.getPolledTasks().empty());
    EXPECT_EQ(info.createDiffNodeKey(), nullptr);
    EXPECT_FALSE(info.doesLogContainGraphData(VParamKey(701))) << "a class without an event log has no graph data";
}

}  // namespace
