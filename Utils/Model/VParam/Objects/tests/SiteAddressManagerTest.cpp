#include "Utils/Model/VParam/Objects/SiteAddressManager.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

LogicalNode* fakeNode(std::uintptr_t value) { return reinterpret_cast<LogicalNode*>(value); }

const char16_t* const kUuidA = u"0f8fad5b-d9cb-469f-a165-70867728950e";
const char16_t* const kUuidB = u"7c9e6679-7425-40de-944b-e07fc1f90ae7";

TEST(SiteAddressManagerTest, SitesGetIdsAndAbbreviationsInOrderAndFreedIdsComeBack) {
    SiteAddressManager sites;
    EXPECT_EQ(sites.allocateId(fakeNode(0x10)), 1u);
    EXPECT_EQ(sites.allocateId(fakeNode(0x20)), 2u);
    EXPECT_EQ(sites.allocateId(fakeNode(0x30)), 3u);
    EXPECT_EQ(sites.getAbbrev(1), u"1");
    EXPECT_EQ(sites.getElement(2), fakeNode(0x20));
    sites.releaseId(2);
    EXPECT_EQ(sites.getSite(2), nullptr);
    EXPECT_EQ(sites.getIdFromAbbrev(u"2"), 0u);
    EXPECT_EQ(sites.allocateId(fakeNode(0x40)), 2u);

    EXPECT_EQ(sites.setSiteUuid(3, kUuidA), 3u);
    sites.releaseId(3);
    ASSERT_NE(sites.getSite(3), nullptr) << "a site with a UUID stays bound to it";
    EXPECT_EQ(sites.getElement(3), nullptr);
    EXPECT_EQ(sites.findSiteByUUIDStr(kUuidA), 3u);
    EXPECT_EQ(sites.allocateId(kUuidA, u"X"), 3u);
}

TEST(SiteAddressManagerTest, AFileSiteWithATakenAbbreviationGetsTheNextFreeNumber) {
    SiteAddressManager sites;
    for (std::uintptr_t i = 1; i <= 3; ++i) {
        sites.allocateId(fakeNode(i));
        sites.getSite(static_cast<std::uint32_t>(i))->assignUniqueUuid();
    }
    const std::uint32_t id = sites.allocateId(kUuidB, u"3");
    EXPECT_EQ(id, 4u);
    EXPECT_EQ(sites.getAbbrev(4), u"4");
    EXPECT_EQ(sites.getSite(4)->getUUIDStr(), kUuidB);
}

TEST(SiteAddressManagerTest, AbbreviationsAreFoundIgnoringCaseAndAdoptUuids) {
    SiteAddressManager sites;
    const std::uint32_t id = sites.allocateIdForAbbrev(u"Nth");
    EXPECT_EQ(sites.getIdFromAbbrev(u"NTH"), id);
    EXPECT_EQ(sites.getIdFromAbbrev(u"nth"), id);
    EXPECT_EQ(sites.allocateIdForAbbrev(u"nTH"), id);
    EXPECT_EQ(sites.allocateId(kUuidA, u"NTH"), id) << "the site without UUID adopts it";
    EXPECT_EQ(sites.getSite(id)->getUUIDStr(), kUuidA);
    sites.changeAbbrev(id, u"nth");
    EXPECT_EQ(sites.getIdFromAbbrev(u"NTH"), id);
    sites.changeAbbrev(id, u"Sth");
    EXPECT_EQ(sites.getIdFromAbbrev(u"NTH"), 0u);
    EXPECT_EQ(sites.getIdFromAbbrev(u"sth"), id);
}

TEST(SiteAddressManagerTest, UniqueAbbreviationsFollowTheirStem) {
    SiteAddressManager sites;
    EXPECT_EQ(sites.getClosestUniqueAbbrev(u"FREE1"), u"FREE1") << "a free text is returned unchanged";
    sites.allocateIdForAbbrev(u"AB");
    sites.allocateIdForAbbrev(u"AB2");
    sites.allocateIdForAbbrev(u"AB3");
    EXPECT_EQ(sites.getClosestUniqueAbbrev(u"AB"), u"AB4");

    SiteAddressManager other;
    other.allocateIdForAbbrev(u"ABC9");
    for (int i = 2; i <= 9; ++i) {
        other.allocateIdForAbbrev(InternationalString(u"ABC") + InternationalString::fromAscii(std::to_string(i)));
    }
    other.allocateIdForAbbrev(u"ABC");
    // From ABC the stem counter runs through the taken ABC2..ABC9 and stops at ABC10,
    // which is too long: the stem is cut to AB.
    EXPECT_EQ(other.getClosestUniqueAbbrev(u"ABC"), u"AB0");
}

TEST(SiteAddressManagerTest, UuidTexts) {
    AssertionCapture asserts;
    EXPECT_TRUE(getUUIDFromString(u"").isNil());
    EXPECT_TRUE(getUUIDFromString(nullptr).isNil());
    EXPECT_EQ(asserts.count(), 0u);
    EXPECT_TRUE(getUUIDFromString(u"not-a-uuid").isNil());
    EXPECT_TRUE(getUUIDFromString(u"0f8fad5b-d9cb-469f-a165-70867728950g").isNil());
    EXPECT_EQ(asserts.count(), 2u);
    EXPECT_EQ(getUUIDFromString(u"0F8FAD5B-D9CB-469F-A165-70867728950E").toString(), kUuidA);
    SiteData site(1, nullptr);
    EXPECT_TRUE(site.isNullUuid());
    site.assignUniqueUuid();
    const InternationalString first = site.getUUIDStr();
    EXPECT_FALSE(site.isNullUuid());
    EXPECT_EQ(first.size(), 36u);
    site.assignUniqueUuid();
    EXPECT_EQ(site.getUUIDStr(), first);
}

TEST(SiteAddressManagerTest, SetSiteUuidOfAnotherSiteGivesThatSite) {
    SiteAddressManager sites;
    sites.allocateId(fakeNode(1));
    sites.allocateId(fakeNode(2));
    sites.setSiteUuid(1, kUuidA);
    EXPECT_EQ(sites.setSiteUuid(2, kUuidA), 1u);
    EXPECT_TRUE(sites.getSite(2)->isNullUuid());
    EXPECT_EQ(sites.getSite(1)->getUUIDStr(), kUuidA);
}

TEST(SiteAddressManagerTest, WhenEveryIdIsInUseNoIdIsHandedOutTwice) {
    SiteAddressManager sites;
    static constexpr char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::uint32_t i = 0; i < 65535; ++i) {
        InternationalString abbreviation;
        for (std::uint32_t rest = i, n = 0; n < 4; ++n, rest /= 36) {
            abbreviation += kDigits[rest % 36];
        }
        ASSERT_EQ(sites.allocateIdForAbbrev(abbreviation), i + 1);
    }
    AssertionCapture asserts;
    EXPECT_EQ(sites.allocateId(fakeNode(1)), 0u);
    EXPECT_EQ(sites.allocateId(kUuidA, u"new"), 0u);
    EXPECT_EQ(sites.allocateIdForAbbrev(u"NEW"), 0u);
    EXPECT_EQ(sites.getSiteCount(), 65535u);
    EXPECT_EQ(asserts.count(), 3u);
}

}  // namespace
