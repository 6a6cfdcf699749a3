#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

VersionType version(unsigned major, unsigned minor) {
    return VersionType(major, minor, 0u);
}

// A class whose rules the test sets: child address bounds, mandatory and shadow flags,
// a base class and serialisation messages.
class RuleClassInfo : public ElementClassInfo {
public:
    struct Rules {
        int minChild = 1;
        int maxChild = 0;
        bool mandatory = false;
        bool shadow = false;
        const ElementClassInfo* base = nullptr;
        IdAndIndexList messages;

        Rules& children(int first, int last) { minChild = first; maxChild = last; return *this; }
        Rules& asMandatory() { mandatory = true; return *this; }
        Rules& asShadow() { shadow = true; return *this; }
        Rules& basedOn(const ElementClassInfo& baseClass) { base = &baseClass; return *this; }
        Rules& message(std::uint16_t id) { messages.push_back({id, IdAndIndex::WholeMessage}); return *this; }
    };

    RuleClassInfo(std::uint16_t id, Rules rules, VersionType first = {}, VersionType last = {})
        : ElementClassInfo(InternationalString(u"Rule class"), id, first, last), m_rules(std::move(rules)) {
        setup();
    }

    using ElementClassInfo::isAllowedChildAddress;

    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }
    bool isMandatoryChild() const override { return m_rules.mandatory; }
    bool isShadowDevice() const override { return m_rules.shadow; }
    const ElementClassInfo* getBaseClass() const override { return m_rules.base; }

protected:
    int getMinAllowedChildAddress(const ElementClassInfo*) const override { return m_rules.minChild; }
    int getMaxAllowedChildAddress(const ElementClassInfo*) const override { return m_rules.maxChild; }
    void defineSerializationMessageIds(IdAndIndexList& messageIds) override {
        messageIds.insert(messageIds.end(), m_rules.messages.begin(), m_rules.messages.end());
    }

private:
    Rules m_rules;
};

TEST(ElementClassInfoTest, DefaultRulesAllowNoChildAndAContainerBoundsItsChildren) {
    const RuleClassInfo plain(10, {});
    EXPECT_FALSE(plain.isAllowedChildAddress(1, &plain));
    EXPECT_EQ(plain.getMaxItemCount(&plain), 0);

    const RuleClassInfo loop(11, RuleClassInfo::Rules().children(1, 127));
    EXPECT_TRUE(loop.isAllowedChildAddress(1, &plain));
    EXPECT_TRUE(loop.isAllowedChildAddress(127, &plain));
    EXPECT_FALSE(loop.isAllowedChildAddress(0, &plain));
    EXPECT_FALSE(loop.isAllowedChildAddress(128, &plain));
    EXPECT_EQ(loop.getMaxItemCount(&plain), 127);
}

TEST(ElementClassInfoTest, ASerialisableClassHasAMessageOrUsesTheObjectSerializer) {
    const RuleClassInfo silent(20, {});
    EXPECT_FALSE(silent.mayBeSerialized());
    const RuleClassInfo written(21, RuleClassInfo::Rules().message(300));
    EXPECT_TRUE(written.mayBeSerialized());
    ASSERT_EQ(written.getSerializationMessagePackers().size(), 1u);
    EXPECT_EQ(written.getSerializationMessagePackers()[0].id, 300);
}

TEST(ElementClassInfoTest, ChildTypesDecideContainersAndTheFlagsOfTheirChildren) {
    RuleClassInfo loop(30, RuleClassInfo::Rules().children(1, 127));
    const RuleClassInfo detector(31, {});
    const RuleClassInfo mandatory(32, RuleClassInfo::Rules().asMandatory());
    const RuleClassInfo shadow(33, RuleClassInfo::Rules().asShadow());
    const RuleClassInfo stranger(34, {});
    // A class that takes over the loop's children through its base class.
    const RuleClassInfo derivedLoop(35, RuleClassInfo::Rules().basedOn(loop));

    AssertionCapture assertions;
    loop.updateChildrenList({&detector, &detector});
    EXPECT_EQ(loop.getChildTypes().size(), 1u);
    EXPECT_FALSE(loop.hasMandatoryChildren());
    EXPECT_FALSE(loop.hasShadowDevices());
    loop.updateChildrenList({&mandatory, &shadow, nullptr});
    EXPECT_EQ(assertions.count(), 1u);  // the null entry
    EXPECT_EQ(loop.getChildTypes().size(), 3u);
    EXPECT_TRUE(loop.hasMandatoryChildren());
    EXPECT_TRUE(loop.hasShadowDevices());

    EXPECT_TRUE(loop.isLegalChildType(detector));
    EXPECT_TRUE(detector.isValidContainer(loop));
    EXPECT_FALSE(stranger.isValidContainer(loop));
    EXPECT_TRUE(detector.isValidContainer(derivedLoop));
    EXPECT_FALSE(stranger.isValidContainer(derivedLoop));
}

TEST(ElementClassInfoTest, CompatibleVersionsComeNewestFirstAndOlderVersionsAskTheLatest) {
    RuleClassInfo loop(40, RuleClassInfo::Rules().children(1, 127));
    auto newest = std::make_unique<RuleClassInfo>(41, RuleClassInfo::Rules{}, version(2, 0), VersionType());
    auto oldest = std::make_unique<RuleClassInfo>(41, RuleClassInfo::Rules{}, version(1, 0), version(1, 99));
    const RuleClassInfo* older = oldest.get();
    newest->addPrevVersion(std::move(oldest));
    loop.updateChildrenList({older});  // the latest version is what gets listed

    EXPECT_EQ(&older->getLatestDevInfo(), newest.get());
    EXPECT_TRUE(loop.isLegalChildType(*older));
    const ElementClassInfo::VersionSet versions = loop.getCompatibleVersions(*older);
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(*versions.begin(), newest.get());
    EXPECT_EQ(*std::next(versions.begin()), older);
    EXPECT_EQ(&loop.createCompatibleChildElement(*older)->getClassInfo(), newest.get());

    // An older version of a container delegates its child types to the newest one.
    auto newLoop = std::make_unique<RuleClassInfo>(42, RuleClassInfo::Rules{}, version(3, 0), VersionType());
    auto oldLoop = std::make_unique<RuleClassInfo>(42, RuleClassInfo::Rules{}, version(2, 0), version(2, 99));
    const RuleClassInfo* oldLoopInfo = oldLoop.get();
    newLoop->addPrevVersion(std::move(oldLoop));
    newLoop->updateChildrenList({newest.get()});
    EXPECT_EQ(oldLoopInfo->getChildTypes().size(), 1u);
    EXPECT_TRUE(oldLoopInfo->isLegalChildType(*newest));

    const RuleClassInfo stranger(43, {});
    AssertionCapture assertions;
    EXPECT_TRUE(loop.getCompatibleVersions(stranger).empty());
    EXPECT_EQ(loop.createCompatibleChildElement(stranger), nullptr);
    EXPECT_EQ(assertions.count(), 2u);
}

}  // namespace
