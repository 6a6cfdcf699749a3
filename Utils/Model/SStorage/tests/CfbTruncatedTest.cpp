#include "Utils/Model/SStorage/SSRecvStream.h"
#include "Utils/Model/SStorage/SSSendStream.h"
#include "Utils/Model/SStorage/SStorageFile.h"

#include "testsupport/OlefileListing.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + (i >> 9));
    }
    return bytes;
}

void writeStream(SStorageFile& file, const InternationalString& name,
                 const std::vector<std::uint8_t>& bytes) {
    SSSendStream out(file, name);
    out.appendData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::vector<std::uint8_t> readStream(SStorageFile& file, const InternationalString& name) {
    SSRecvStream in(file, name);
    return *in.getData(-1, true);
}

// Some writers end a compound file with its last byte of data instead of a whole sector;
// other readers pad that sector with zeros, and so must ours. The file is large enough that
// its buffer has to move when it is padded, so a read through the old buffer shows.
TEST(CfbTruncatedFile, AFileCutAfterItsLastDataByteReadsAsTheIndependentReaderReadsIt) {
    orv::test::TempDir dir;
    const auto path = dir / "cut.stg";
    const InternationalString pathText = InternationalString::fromUtf8(path.string());
    const auto large = pattern(300001, 1);
    const auto small = pattern(100, 2);
    {
        SStorageFile file(pathText);
        ASSERT_EQ(file.open(SStorageFile::createNew), S_OK);
        writeStream(file, u"Small", small);
        writeStream(file, u"Large", large);
    }
    std::string bytes = orv::test::readFileBytes(path);
    ASSERT_EQ(bytes.size() % 512, 0U);
    const std::string wholeListing = orv::test::listWithOlefile(path);
    ASSERT_NE(wholeListing.find("Large 300001 "), std::string::npos) << wholeListing;

    bytes.erase(bytes.find_last_not_of('\0') + 1);
    ASSERT_NE(bytes.size() % 512, 0U) << "the written file ends in a part-filled sector";
    orv::test::writeFileBytes(path, bytes);
    EXPECT_EQ(orv::test::listWithOlefile(path), wholeListing);

    SStorageFile file(pathText);
    ASSERT_EQ(file.open(SStorageFile::openExisting), S_OK);
    EXPECT_EQ(readStream(file, u"Large"), large);
    EXPECT_EQ(readStream(file, u"Small"), small);
}

}  // namespace
