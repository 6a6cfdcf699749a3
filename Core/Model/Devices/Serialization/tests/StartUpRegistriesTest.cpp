#include "Core/Model/Devices/ParamObjs/ParamObjectFactory.h"
#include "Core/Model/Devices/Serialization/DetectorImporterInfo.h"
#include "Core/Model/Devices/Serialization/DetectorImporterRegistry.h"
#include "Core/Model/Devices/Serialization/ParamFactoryRegistry.h"
#include "Core/Model/Devices/Serialization/TroubleMsgMapperRegistry.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records its own setup call and its destruction in a shared journal, so the tests see
// the order of setup and which factories the registry deleted.
class JournalFactory : public ParamObjectFactory {
public:
    JournalFactory(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    ~JournalFactory() override { m_journal.push_back("deleted " + m_name); }

    std::unique_ptr<ParamObjectFactory> clone() const override {
        return std::make_unique<JournalFactory>(*this);
    }
    void setup() override { m_journal.push_back("setup " + m_name); }
    const ObjectClassInfo* getAssociatedDataForParamObject(const ObjectClassInfo&) const override {
        return nullptr;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class CountedImporterInfo : public DetectorImporterInfo {
public:
    explicit CountedImporterInfo(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedImporterInfo() override { --m_alive; }

private:
    int& m_alive;
};

StringArrayMapper rangeMapper(const char16_t* prefix, std::int32_t first, std::int32_t last) {
    StringMapper::StringList texts;
    for (std::int32_t code = first; code <= last; ++code) {
        texts.push_back(InternationalString(prefix) +
                        InternationalString(std::u16string(1, u'0' + code % 10)));
    }
    return StringArrayMapper(texts, first);
}

// Every test starts from fresh instances and leaves none behind.
class StartUpRegistries : public ::testing::Test {
protected:
    StartUpRegistries() { destroyAll(); }
    ~StartUpRegistries() override { destroyAll(); }

    static void destroyAll() {
        ParamFactoryRegistry::destroy();
        DetectorImporterRegistry::destroy();
        TroubleMsgMapperRegistry::destroy();
    }
};

TEST_F(StartUpRegistries, FactoriesAreFoundByIdSetUpInIdOrderAndDeletedWithTheRegistry) {
    std::vector<std::string> journal;
    ParamFactoryRegistry& registry = ParamFactoryRegistry::getReference();
    registry.registerFactory(300, std::make_unique<JournalFactory>("300", journal));
    registry.registerFactory(101, std::make_unique<JournalFactory>("101", journal));
    registry.registerFactory(7, std::make_unique<JournalFactory>("7", journal));

    EXPECT_EQ(registry.getFactory(55), nullptr);
    ASSERT_NE(registry.getFactory(101), nullptr);
    EXPECT_NE(registry.getFactory(101), registry.getFactory(300));

    registry.setup();
    EXPECT_EQ(journal, (std::vector<std::string>{"setup 7", "setup 101", "setup 300"}));

    journal.clear();
    ParamFactoryRegistry::destroy();
    EXPECT_FALSE(ParamFactoryRegistry::hasInstance());
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"deleted 101", "deleted 300", "deleted 7"}));
}

TEST_F(StartUpRegistries, ASecondFactoryUnderAnIdIsReportedAndTakesThePlaceWhileTheFirstStaysValid) {
    std::vector<std::string> journal;
    ParamFactoryRegistry& registry = ParamFactoryRegistry::getReference();
    registry.registerFactory(101, std::make_unique<JournalFactory>("first", journal));
    const ParamObjectFactory* first = registry.getFactory(101);

    AssertionCapture assertions;
    auto second = std::make_unique<JournalFactory>("second", journal);
    const ParamObjectFactory* secondAddress = second.get();
    registry.registerFactory(101, std::move(second));
    EXPECT_EQ(assertions.reports(),
              (std::vector<std::string>{
                  "ParamFactoryRegistry::registerFactory|Assertion Failed [getFactory(id) == NULL]"}));
    EXPECT_EQ(registry.getFactory(101), secondAddress);

    // The displaced factory is neither set up again nor gone while the registry lives.
    registry.setup();
    EXPECT_EQ(journal, (std::vector<std::string>{"setup second"}));
    EXPECT_NE(first, nullptr);
    ParamFactoryRegistry::destroy();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "deleted first"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "deleted second"), 1);
}

TEST_F(StartUpRegistries, ANullFactoryIsRefused) {
    AssertionCapture assertions;
    ParamFactoryRegistry::getReference().registerFactory(4, nullptr);
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(ParamFactoryRegistry::getReference().getFactory(4), nullptr);
}

TEST_F(StartUpRegistries, ImportersAreFoundByTheExactNameAndOwnedByTheRegistry) {
    int alive = 0;
    DetectorImporterRegistry& registry = DetectorImporterRegistry::getReference();
    registry.addImporter(u"VLP-400", std::make_unique<CountedImporterInfo>(alive));
    const DetectorImporterInfo* vlp = registry.getImporter(u"VLP-400");

    EXPECT_NE(vlp, nullptr);
    EXPECT_EQ(registry.getImporter(u"vlp-400"), nullptr);
    EXPECT_EQ(registry.getImporter(u"VLP-40"), nullptr);
    EXPECT_EQ(registry.getImporter(u""), nullptr);

    // Same name again: the new info answers, the old one lives on until the registry goes.
    registry.addImporter(u"VLP-400", std::make_unique<CountedImporterInfo>(alive));
    EXPECT_NE(registry.getImporter(u"VLP-400"), vlp);
    EXPECT_EQ(alive, 2);

    AssertionCapture assertions;
    registry.addImporter(u"none", nullptr);
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(registry.getImporter(u"none"), nullptr);

    DetectorImporterRegistry::destroy();
    EXPECT_EQ(alive, 0);
}

TEST_F(StartUpRegistries, TroubleCodesAreTextedByTheFirstMapperThatCoversThem) {
    const StringArrayMapper low = rangeMapper(u"low", 1, 10);
    const StringArrayMapper high = rangeMapper(u"high", 5, 20);
    TroubleMsgMapperRegistry& registry = TroubleMsgMapperRegistry::getReference();
    registry.addTroubleMapper(low);
    registry.addTroubleMapper(high);
    registry.addTroubleMapper(low);  // a second registration adds no entry

    struct Case {
        std::int32_t code;
        const char16_t* text;
    };
    for (const Case& c :
         {Case{1, u"low1"}, Case{7, u"low7"}, Case{10, u"low0"}, Case{11, u"high1"}, Case{15, u"high5"},
          Case{20, u"high0"}, Case{30, u""}, Case{0, u""}, Case{-5, u""}}) {
        EXPECT_EQ(registry.getString(c.code), InternationalString(c.text)) << c.code;
    }
}

TEST_F(StartUpRegistries, TheTroubleRegistryLeavesItsMappersToTheirOwners) {
    const StringArrayMapper mapper = rangeMapper(u"t", 1, 3);
    TroubleMsgMapperRegistry::getReference().addTroubleMapper(mapper);
    TroubleMsgMapperRegistry::destroy();
    EXPECT_EQ(mapper.getString(2), InternationalString(u"t2"));
    EXPECT_EQ(TroubleMsgMapperRegistry::getReference().getString(2), InternationalString());
}

}  // namespace
