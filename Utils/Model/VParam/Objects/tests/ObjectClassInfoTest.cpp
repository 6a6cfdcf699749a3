#include "Utils/Model/VParam/Objects/ObjectClassInfoManager.h"
#include "Utils/Model/VParam/Objects/ObjectClassValueVisitors.h"
#include "Utils/Model/VParam/Objects/tests/TestSchemas.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/VParamNameList.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// A description that records the modes it is asked to dump itself in.
class ModeRecordingInfo : public VParamInfo {
public:
    ModeRecordingInfo(std::uint16_t id, std::vector<int>& modes)
        : VParamInfo("ModeRecordingInfo", id, 0, 0, nullptr, false, false), m_modes(modes) {}
    std::unique_ptr<VParamInfo> clone() const override { return std::make_unique<ModeRecordingInfo>(*this); }
    InternationalString serializeToXML(int mode) const override {
        m_modes.push_back(mode);
        return {};
    }

protected:
    std::unique_ptr<VParam> createInitialParam() const override { return nullptr; }

private:
    std::vector<int>& m_modes;
};

VersionType v(unsigned major, unsigned minor, unsigned patch = 0) { return VersionType(major, minor, patch); }

TEST(ObjectClassInfoTest, AnImpliedDescriptionYieldsToAnExplicitOne) {
    TestClassInfo schema(7);
    schema.add(intInfo(5, 1));
    schema.add(intInfo(3));
    schema.add(std::make_unique<ImpliedParamInfo>(5, 0, 0, u"Implied", false, false));
    ASSERT_EQ(schema.getParamCount(), 2u);
    EXPECT_EQ(schema.getParamInfoById(5)->getTypeName(), std::string("IntegerParamInfo"));

    TestClassInfo batch(8);
    ObjectClassInfo::OwnedInfoList infos;
    infos.push_back(std::make_unique<ImpliedParamInfo>(4, 0, 0, u"Implied", false, false));
    infos.push_back(intInfo(9));
    infos.push_back(intInfo(4));
    batch.appendParameters(std::move(infos));
    ASSERT_EQ(batch.getParamCount(), 2u);
    EXPECT_EQ((*batch.getParamList())[0]->getId(), 4);
    EXPECT_EQ(dynamic_cast<const ImpliedParamInfo*>((*batch.getParamList())[0]), nullptr);
}

TEST(ObjectClassInfoTest, TwoExplicitDescriptionsOfOneIdAreLoggedAndReported) {
    TestClassInfo schema(7);
    ScopedLogCapture log(VLogger::getLogger(u"ParamObject"), VLogger::Trace);
    AssertionCapture asserts;
    schema.add(intInfo(7));
    schema.add(intInfo(7));
    EXPECT_THAT(log.getMessages(), ::testing::ElementsAre(InternationalString(u"Duplicate VParamInfo = 7")));
    EXPECT_THAT(asserts.reports(), ::testing::ElementsAre(::testing::HasSubstr("!duplicatesExist")));
}

TEST(ObjectClassInfoTest, ListChangesAfterTheLookupIsBuiltAreRefused) {
    TestClassInfo schema(7);
    schema.add(intInfo(1));
    schema.setup();
    AssertionCapture asserts;
    schema.add(intInfo(2));
    schema.removeParameter(1);
    EXPECT_EQ(schema.getParamCount(), 1u);
    EXPECT_EQ(asserts.count(), 2u);
}

TEST(ObjectClassInfoTest, RemovingAMissingIdIsReported) {
    TestClassInfo schema(7);
    schema.add(intInfo(1));
    schema.add(intInfo(2));
    AssertionCapture asserts;
    schema.removeParameter(3);
    schema.replaceParameter(intInfo(2, 20));
    EXPECT_EQ(asserts.count(), 1u);
    EXPECT_EQ(schema.getParamCount(), 2u);
}

TEST(ObjectClassInfoTest, SetupRegistersNamesBuildsTheLookupAndSetsUpNestedSchemas) {
    struct CountingSchema : TestClassInfo {
        using TestClassInfo::TestClassInfo;
        void buildMappers() override { ++setups; }
        int setups = 0;
    };
    CountingSchema outer(7);
    auto nested = std::make_unique<CountingSchema>(20);
    CountingSchema& nestedRef = *nested;
    outer.appendParameter(std::move(nested));
    outer.add(intInfo(4321, 0, u"Registered name"));
    outer.setup();
    EXPECT_EQ(nestedRef.setups, 1);
    EXPECT_TRUE(outer.ensureLookup()) << "built by setup";
    EXPECT_EQ(InternationalString(VParamNameList::getReference().getName(4321)), u"Registered name");
}

TEST(ObjectClassInfoTest, ObjectsMadeOnManyThreadsAfterSetupShareTheLookup) {
    TestClassInfo schema(7);
    for (std::uint16_t id = 101; id <= 150; ++id) {
        schema.add(intInfo(id, id));
    }
    schema.setup();
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&schema, &wrong] {
            for (int i = 0; i < 50; ++i) {
                const std::unique_ptr<ParamObject> object = schema.createParamObject();
                if (object->getIntegerParam(static_cast<std::uint16_t>(i + 101), -1) != i + 101) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ObjectClassInfoTest, NamesFromStringNumbers) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(9001, u"Zone");
    ScopedStringTable texts(table);
    struct Plain : ObjectClassInfo {
        explicit Plain(int nameId) : ObjectClassInfo(nameId, 7) {}
        std::unique_ptr<ParamObject> createParamObject() const override { return nullptr; }
    };
    struct Ranged : ObjectClassInfo {
        explicit Ranged(int nameId) : ObjectClassInfo(nameId, 7, VersionType(1, 0, 0), VersionType(1, 0, 0)) {}
        std::unique_ptr<ParamObject> createParamObject() const override { return nullptr; }
    };
    EXPECT_EQ(InternationalString(Plain(9001).getName()), u"Zone");
    ScopedLogCapture log(VLogger::getLogger(u"ParamObject"), VLogger::Trace);
    AssertionCapture asserts;
    EXPECT_EQ(InternationalString(Plain(9002).getName()), u"");
    EXPECT_THAT(log.getMessages(), ::testing::ElementsAre(InternationalString(u"Unknown string id 9002")));
    EXPECT_EQ(InternationalString(Ranged(9002).getName()), u"");
    EXPECT_EQ(InternationalString(Plain(0).getName()), u"");
    EXPECT_EQ(asserts.count(), 1u);
    EXPECT_EQ(log.getMessages().size(), 1u);
}

// ---- versions -------------------------------------------------------------------------

struct Chain {
    Chain() {
        auto olderEntry = std::make_unique<TestClassInfo>(7, u"Old", v(1, 0), v(1, 5));
        older = olderEntry.get();
        newer.addPrevVersion(std::move(olderEntry));
    }
    TestClassInfo newer{7, u"New", v(2, 0), v(2, 3)};
    TestClassInfo* older = nullptr;
};

TEST(VersionedObjectTest, TheVersionSearchPicksTheEntryForEachVersion) {
    Chain chain;
    EXPECT_EQ(chain.older->getInfoForVersion(v(1, 2)), chain.older);
    EXPECT_EQ(chain.older->getInfoForVersion(v(2, 5)), &chain.newer);
    EXPECT_EQ(chain.newer.getInfoForVersion(v(3, 0)), nullptr);
    EXPECT_EQ(chain.newer.getInfoForVersion(v(1, 7)), chain.older);
    EXPECT_EQ(chain.older->getInfoForVersion(VersionType()), &chain.newer);
    EXPECT_TRUE(chain.older->isInfoForVersion(v(1, 2)));
    EXPECT_EQ(chain.older->getLatestObjInfo(), &chain.newer);
    EXPECT_EQ(chain.newer.getOldestObjInfo(), chain.older);
}

TEST(VersionedObjectTest, TheClosestSearchEndsAlsoForVersionsBetweenTwoEntries) {
    Chain chain;
    EXPECT_EQ(chain.older->getInfoForClosestVersion(v(3, 0)), &chain.newer);
    EXPECT_EQ(chain.newer.getInfoForClosestVersion(v(0, 5)), chain.older);
    // 1.07 lies between the two ranges: the search must not turn back and forth.
    EXPECT_EQ(chain.older->getInfoForClosestVersion(v(1, 7)), &chain.newer);
    EXPECT_EQ(chain.newer.getInfoForClosestVersion(v(1, 7)), chain.older);
}

TEST(VersionedObjectTest, OlderEntriesAreInsertedInOrder) {
    Chain chain;
    chain.newer.addPrevVersion(std::make_unique<TestClassInfo>(7, u"Mid", v(1, 8), v(1, 9)));
    const VersionedObject* mid = chain.newer.getPreviousVersion();
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->getStartVersion(), v(1, 8));
    EXPECT_EQ(mid->getPreviousVersion(), chain.older);
    EXPECT_EQ(chain.older->getNextVersion(), mid);
    AssertionCapture asserts;
    chain.newer.addPrevVersion(std::make_unique<TestClassInfo>(7, u"Clash", v(1, 2), v(1, 3)));
    EXPECT_EQ(asserts.count(), 1u);
}

TEST(VersionedObjectTest, RangesAndTheirText) {
    EXPECT_EQ(VersionedObject::convertVersionRangeToString(v(1, 2, 3), v(1, 2, 3)), u"1.02.03");
    EXPECT_EQ(VersionedObject::convertVersionRangeToString(v(1, 0), v(2, 3)), u"1.00.00 - 2.03.00");
    EXPECT_EQ(VersionedObject::convertVersionRangeToString(VersionType(), v(2, 3)), u"");
    AssertionCapture asserts;
    TestClassInfo exact(7, u"Exact", v(1, 2), VersionType());
    EXPECT_THAT(asserts.reports(), ::testing::ElementsAre(::testing::HasSubstr("endVersion >= startVersion")));
    EXPECT_TRUE(exact.contains(v(1, 2)));
    EXPECT_FALSE(exact.contains(v(1, 2, 1)));
    TestClassInfo open(7);
    EXPECT_FALSE(open.contains(v(1, 0)));
    EXPECT_EQ(open.getInfoForVersion(v(9, 0)), &open);
    EXPECT_FALSE(exact.isCompatible(v(2, 0)));
    EXPECT_TRUE(exact.isCompatible(v(1, 9)));
}

// ---- schema dump --------------------------------------------------------------------------

TEST(ObjectClassInfoTest, DumpsItselfForDocumentation) {
    std::vector<int> modes;
    TestClassInfo schema(7, u"Zone");
    schema.appendParameter(std::make_unique<ModeRecordingInfo>(1, modes));
    schema.appendParameter(std::make_unique<ModeRecordingInfo>(2, modes));
    EXPECT_EQ(schema.serializeToXML(-1), u"ObjectClassInfo");
    EXPECT_EQ(schema.serializeToXML(-2), u"Label=\"-1\" Abbrev=\"Zone\" ObjectId=\"7\">");
    schema.setAbbreviation(InternationalString(u"Z"));
    EXPECT_EQ(schema.serializeToXML(-2), u"Label=\"-1\" Abbrev=\"Z\" ObjectId=\"7\">");
    EXPECT_EQ(schema.serializeToXML(1), u"\t<!-- Zone, ParamCount: 2 -->\n\t<!-- Param Name:  -->\n\t<!-- Param Name:  -->\n");
    EXPECT_EQ(modes, (std::vector<int>{130, 130}));
    modes.clear();
    schema.serializeToXML(0);
    EXPECT_EQ(modes, (std::vector<int>{129, 129}));
}

// ---- values as text -----------------------------------------------------------------------

TEST(ObjectClassInfoTest, BooleansReadOnAndOffInAnyCaseOnly) {
    TestClassInfo schema(7);
    auto& info = schema.add(boolInfo(1, false));
    const std::unique_ptr<VParam> param = info.createParam();
    schema.deserializeParamFromString(*param, u"on");
    EXPECT_TRUE(dynamic_cast<BoolParam&>(*param).getValue());
    AssertionCapture asserts;
    schema.deserializeParamFromString(*param, u"yes");
    EXPECT_TRUE(dynamic_cast<BoolParam&>(*param).getValue());
    EXPECT_EQ(asserts.count(), 1u);
    EXPECT_EQ(schema.serializeParamAsString(*param), u"On");
}

TEST(ObjectClassInfoTest, DoublesAreLocaleNeutral) {
    auto source = std::make_shared<FixedLocaleSource>();
    source->set(LocaleItem::DecimalSeparator, u",");
    ScopedLocaleSource locale(source);
    TestClassInfo schema(7);
    auto& info = schema.add(std::make_unique<DoubleParamInfo>(1, 0.5, 0, 0, u"Gain", false, false, -1e9, 1e9));
    const std::unique_ptr<VParam> param = info.createParam();
    EXPECT_EQ(schema.serializeParamAsString(*param), u"0.5");
    schema.deserializeParamFromString(*param, u"  0.25xyz");
    EXPECT_EQ(dynamic_cast<DoubleParam&>(*param).getValue(), 0.25);
    schema.deserializeParamFromString(*param, u"");
    EXPECT_EQ(dynamic_cast<DoubleParam&>(*param).getValue(), 0.0);
    EXPECT_THROW(schema.deserializeParamFromString(*param, u"abc"), BaseException);

    const std::vector<std::pair<double, const char16_t*>> cases{
        {1250000.0, u"1250000"}, {0.00001, u"1e-05"}, {100000.0, u"1e+05"}, {-2.5, u"-2.5"},
        {1.0 / 3.0, u"0.3333333333333333"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE("text \"" + toUtf8(text) + '"');
        EXPECT_EQ(ObjectClassSerializerVisitor::doubleToText(value), text);
        EXPECT_NEAR(ObjectClassDeserialisationVisitor::textToDouble(text), value, 1e-6 * std::abs(value));
    }
}

TEST(ObjectClassInfoTest, LongIntegersReadWithAllBits) {
    EXPECT_EQ(ObjectClassDeserialisationVisitor::textToInt64(u"-5000000000"), -5000000000LL);
    EXPECT_EQ(ObjectClassDeserialisationVisitor::textToInt64(u""), 0);
    EXPECT_THROW(ObjectClassDeserialisationVisitor::textToInt64(u"12a"), BaseException);
    EXPECT_THROW(ObjectClassDeserialisationVisitor::textToInt64(u"99999999999999999999"), BaseException);
}

// ---- manager ------------------------------------------------------------------------------

TEST(ObjectClassInfoManagerTest, RegistersSchemasAndSetsThemUpInIdOrder) {
    struct OrderedSchema : TestClassInfo {
        OrderedSchema(std::uint16_t id, std::vector<int>& order) : TestClassInfo(id), m_order(order) {}
        void buildMappers() override { m_order.push_back(getId()); }
        std::vector<int>& m_order;
    };
    std::vector<int> order;
    OrderedSchema a(30, order), b(10, order), c(20, order);
    struct Manager : ObjectClassInfoManager {
        Manager(ObjectClassInfo& a, ObjectClassInfo& b, ObjectClassInfo& c) : m_a(a), m_b(b), m_c(c) {}
        int getFirstClassId() const override { return 10; }
        int getLastClassId() const override { return 30; }
        void createClassInfos() override {
            addObject(m_a);
            addObject(m_b);
            addObject(m_c);
        }
        using ObjectClassInfoManager::addObject;
        ObjectClassInfo &m_a, &m_b, &m_c;
    } manager(a, b, c);
    manager.createClassInfos();
    manager.setup();
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(manager.getClassInfo(20), &c);
    EXPECT_EQ(manager.getClassInfo(40), nullptr);
    AssertionCapture asserts;
    manager.addObject(20, a);
    EXPECT_EQ(asserts.count(), 1u);
}

}  // namespace
