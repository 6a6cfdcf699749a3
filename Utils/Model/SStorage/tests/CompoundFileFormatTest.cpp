#include "Utils/Model/SStorage/tests/CfbFixture.h"

#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/CfbReader.h"
#include "Utils/Model/SStorage/CfbWriter.h"

#include "testsupport/OlefileListing.h"
#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

using ::testing::ElementsAre;

std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    }
    return bytes;
}

using orv::test::listWithOlefile;

std::uint32_t crc32Of(const std::vector<std::uint8_t>& bytes) {
    // The checksum python's zlib.crc32 gives, written out so the test needs no zlib call.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

CfbEntry& addStream(CfbEntry& parent, const std::u16string& name, std::vector<std::uint8_t> data) {
    auto stream = std::make_unique<CfbEntry>(CfbEntry::Type::stream, name);
    stream->data = std::move(data);
    return parent.addChild(std::move(stream));
}

TEST(CompoundFileFormat, WrittenFilesReadBackWithAnIndependentReader) {
    orv::test::TempDir dir;
    CfbEntry root(CfbEntry::Type::root, u"Root Entry");
    const auto small = pattern(100, 1);
    const auto exactCutoff = pattern(4096, 2);
    const auto large = pattern(10000, 3);
    addStream(root, u"Info", small);
    addStream(root, u"EventLog", large);
    addStream(root, u"empty", {});
    CfbEntry& sub = root.addChild(std::make_unique<CfbEntry>(CfbEntry::Type::storage, u"Model"));
    addStream(sub, u"Version", exactCutoff);
    addStream(sub, u"b", pattern(63, 4));
    // Enough siblings for a directory of several sectors and a deeper balanced tree.
    for (int i = 0; i < 20; ++i) {
        addStream(sub, u"s" + std::u16string(1, static_cast<char16_t>(u'a' + i)), pattern(65 + i, 5));
    }
    const auto file = dir / "written.stg";
    const auto bytes = Cfb::writeCompoundFile(root);
    orv::test::writeFileBytes(file, std::string(bytes.begin(), bytes.end()));

    std::string expected = "EventLog 10000 " + std::to_string(crc32Of(large)) + "\n" + "Info 100 " +
                           std::to_string(crc32Of(small)) + "\n" + "Model storage\n" + "Model/Version 4096 " +
                           std::to_string(crc32Of(exactCutoff)) + "\n" + "Model/b 63 " +
                           std::to_string(crc32Of(pattern(63, 4))) + "\n";
    for (int i = 0; i < 20; ++i) {
        expected += "Model/s" + std::string(1, static_cast<char>('a' + i)) + " " + std::to_string(65 + i) +
                    " " + std::to_string(crc32Of(pattern(65 + i, 5))) + "\n";
    }
    expected += "empty 0 0\n";
    EXPECT_EQ(listWithOlefile(file), expected);

    std::unique_ptr<CfbEntry> reread;
    ASSERT_EQ(Cfb::readCompoundFile(bytes, reread), S_OK);
    ASSERT_NE(reread->findChild(u"MODEL"), nullptr);
    EXPECT_EQ(reread->findChild(u"model")->findChild(u"version")->data, exactCutoff);
    EXPECT_EQ(reread->findChild(u"eventlog")->data, large);
}

TEST(CompoundFileFormat, LargeFilesUseTheDifatAndStayReadable) {
    // More than 109 FAT sectors: the FAT's own sector list continues in DIFAT sectors.
    orv::test::TempDir dir;
    CfbEntry root(CfbEntry::Type::root, u"Root Entry");
    const auto big = pattern(8 * 1024 * 1024, 9);
    addStream(root, u"Big", big);
    const auto bytes = Cfb::writeCompoundFile(root);
    EXPECT_GT(bytes[72], 0);  // DIFAT sector count
    const auto file = dir / "big.stg";
    orv::test::writeFileBytes(file, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(listWithOlefile(file), "Big 8388608 " + std::to_string(crc32Of(big)) + "\n");
    std::unique_ptr<CfbEntry> reread;
    ASSERT_EQ(Cfb::readCompoundFile(bytes, reread), S_OK);
    EXPECT_EQ(reread->findChild(u"Big")->data, big);
}

TEST(CompoundFileFormat, ReadsHandBuiltVersion3And4Files) {
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        const CfbFixture fixture(
            version, {{u"A", pattern(10, 1)}, {u"Info", pattern(200, 2)}, {u"EventLog", pattern(5000, 3)}});
        std::unique_ptr<CfbEntry> root;
        ASSERT_EQ(Cfb::readCompoundFile(fixture.bytes, root), S_OK);
        ASSERT_EQ(root->children().size(), 3U);
        EXPECT_EQ(root->children()[0]->name(), u"A");
        EXPECT_EQ(root->findChild(u"a")->data, pattern(10, 1));
        EXPECT_EQ(root->findChild(u"INFO")->data, pattern(200, 2));
        EXPECT_EQ(root->findChild(u"EventLog")->data, pattern(5000, 3));
    }
}

TEST(CompoundFileFormat, DamagedFilesAreRefusedNotFollowed) {
    struct Damage {
        const char* what;
        std::function<void(CfbFixture&)> apply;
        HRESULT expected;
    };
    const std::vector<Damage> damages = {
        {"not a compound file", [](CfbFixture& f) { f.bytes[0] = 'X'; }, STG_E_FILEALREADYEXISTS},
        {"sector shift of another version", [](CfbFixture& f) { f.bytes[30] = 12; }, STG_E_INVALIDHEADER},
        {"FAT sector beyond the file", [](CfbFixture& f) { f.putU32(76, 5000); }, STG_E_DOCFILECORRUPT},
        {"more FAT sectors than the file has", [](CfbFixture& f) { f.putU32(44, 100000); },
         STG_E_DOCFILECORRUPT},
        {"directory chain in a cycle", [](CfbFixture& f) { f.putU32(f.sectorOffset(0) + 4, 1); },
         STG_E_DOCFILECORRUPT},
        {"directory start beyond the file", [](CfbFixture& f) { f.putU32(48, 0x7FFFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"stream chain beyond the file",
         [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(3) + 116, 900); }, STG_E_DOCFILECORRUPT},
        {"stream larger than its chain",
         [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(3) + 120, 9000); }, STG_E_DOCFILECORRUPT},
        {"small stream larger than its mini chain",
         [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(2) + 120, 4000); }, STG_E_DOCFILECORRUPT},
        {"mini chain outside the mini stream",
         [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(1) + 116, 4000); }, STG_E_DOCFILECORRUPT},
        // A (one mini sector) starts on the last mini sector of Info's chain: both chains
        // are sound on their own.
        {"two streams sharing a sector", [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(1) + 116, 4); },
         STG_E_DOCFILECORRUPT},
        {"the mini stream over the directory's sector",
         [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(0) + 116, 1); }, STG_E_DOCFILECORRUPT},
        {"sibling loop back to an earlier entry",
         [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(3) + 72, 1); }, STG_E_DOCFILECORRUPT},
        {"child id beyond the directory", [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(0) + 76, 77); },
         STG_E_DOCFILECORRUPT},
        {"name length past the field", [](CfbFixture& f) { f.bytes[f.directoryEntryOffset(1) + 64] = 66; },
         STG_E_DOCFILECORRUPT},
        {"name without its terminator",
         [](CfbFixture& f) {
             f.bytes[f.directoryEntryOffset(1) + 2] = 'x';
             f.bytes[f.directoryEntryOffset(1) + 64] = 2;
             f.bytes[f.directoryEntryOffset(1)] = 'y';
         },
         STG_E_DOCFILECORRUPT},
        {"first entry is no root", [](CfbFixture& f) { f.bytes[f.directoryEntryOffset(0) + 66] = 1; },
         STG_E_DOCFILECORRUPT},
        {"a stream that has children", [](CfbFixture& f) { f.putU32(f.directoryEntryOffset(1) + 76, 2); },
         STG_E_DOCFILECORRUPT},
        {"two entries of one name",
         [](CfbFixture& f) {
             const std::size_t entry = f.directoryEntryOffset(3);  // EventLog becomes a, beside A
             f.bytes[entry] = 'a';
             f.bytes[entry + 1] = 0;
             f.bytes[entry + 2] = 0;
             f.bytes[entry + 64] = 4;
         },
         STG_E_DOCFILECORRUPT},
        {"unallocated entry in the tree", [](CfbFixture& f) { f.bytes[f.directoryEntryOffset(2) + 66] = 0; },
         STG_E_DOCFILECORRUPT},
        {"file cut inside the header", [](CfbFixture& f) { f.bytes.resize(300); }, STG_E_FILEALREADYEXISTS},
        {"file cut before its streams", [](CfbFixture& f) { f.bytes.resize(512 * 3); }, STG_E_DOCFILECORRUPT},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        CfbFixture fixture(
            3, {{u"A", pattern(10, 1)}, {u"Info", pattern(200, 2)}, {u"EventLog", pattern(5000, 3)}});
        damage.apply(fixture);
        std::unique_ptr<CfbEntry> root;
        EXPECT_EQ(Cfb::readCompoundFile(fixture.bytes, root), damage.expected);
        EXPECT_EQ(root, nullptr);
    }
}

// Checks one sibling tree of a written directory: names in order, a black top, no red
// node with a red child, and as many black nodes on every path down. Gives the black
// height, or -1 when a rule is broken; collects the names in order.
int checkSiblingTree(const std::vector<std::uint8_t>& directory, std::uint32_t id, bool parentRed,
                     std::vector<std::u16string>& names) {
    if (id == 0xFFFFFFFF) {
        return 0;
    }
    const std::uint8_t* e = directory.data() + static_cast<std::size_t>(id) * 128;
    const bool red = e[67] == 0;
    auto u32 = [e](int offset) {
        return static_cast<std::uint32_t>(e[offset] | (e[offset + 1] << 8) | (e[offset + 2] << 16) |
                                          (static_cast<std::uint32_t>(e[offset + 3]) << 24));
    };
    const int left = checkSiblingTree(directory, u32(68), red, names);
    std::u16string name;
    for (int i = 0; i + 2 < e[64]; i += 2) {
        name.push_back(static_cast<char16_t>(e[i] | (e[i + 1] << 8)));
    }
    names.push_back(name);
    const int right = checkSiblingTree(directory, u32(72), red, names);
    if (left < 0 || right < 0 || left != right || (red && parentRed)) {
        return -1;
    }
    return left + (red ? 0 : 1);
}

TEST(CompoundFileFormat, SiblingsFormValidRedBlackTrees) {
    for (int count : {1, 2, 3, 4, 5, 7, 8, 20, 33}) {
        SCOPED_TRACE(count);
        CfbEntry root(CfbEntry::Type::root, u"Root Entry");
        for (int i = 0; i < count; ++i) {
            addStream(
                root,
                u"n" + std::u16string(static_cast<std::size_t>(i % 3 + 1), static_cast<char16_t>(u'A' + i)),
                {});
        }
        const auto bytes = Cfb::writeCompoundFile(root);
        const std::size_t firstDirectory = bytes[48] | (bytes[49] << 8);
        const std::vector<std::uint8_t> directory(
            bytes.begin() + static_cast<std::ptrdiff_t>((firstDirectory + 1) * 512), bytes.end());
        const std::uint8_t* rootEntry = directory.data();
        const std::uint32_t top = rootEntry[76] | (rootEntry[77] << 8);
        ASSERT_EQ(directory[top * 128 + 67], 1) << "the top of a sibling tree is black";
        std::vector<std::u16string> names;
        EXPECT_GT(checkSiblingTree(directory, top, false, names), 0);
        ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
        for (std::size_t i = 1; i < names.size(); ++i) {
            EXPECT_LT(Cfb::compareNames(names[i - 1], names[i]), 0);
        }
    }
}

TEST(CompoundFileFormat, NamesOrderShorterFirstThenWithoutCase) {
    EXPECT_LT(Cfb::compareNames(u"Zz", u"aaa"), 0);
    EXPECT_EQ(Cfb::compareNames(u"info", u"INFO"), 0);
    EXPECT_EQ(Cfb::compareNames(u"\u00E9t\u0436", u"\u00C9T\u0416"), 0);
    EXPECT_LT(Cfb::compareNames(u"abc", u"ABD"), 0);
    EXPECT_TRUE(Cfb::isValidName(u"Version"));
    EXPECT_FALSE(Cfb::isValidName(u""));
    EXPECT_FALSE(Cfb::isValidName(u"a:b"));
    EXPECT_FALSE(Cfb::isValidName(u"a!b"));
    EXPECT_FALSE(Cfb::isValidName(std::u16string(32, u'x')));
    EXPECT_TRUE(Cfb::isValidName(std::u16string(31, u'x')));
}

}  // namespace
