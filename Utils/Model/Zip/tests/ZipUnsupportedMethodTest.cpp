#include "Utils/Model/Zip/VZip.h"
#include "Utils/Model/Zip/ZipException.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where a 16-bit field lies in the local header and in the central directory entry.
struct HeaderField {
    const char* name;
    std::size_t localOffset;
    std::size_t centralOffset;
    std::uint16_t value;
};

// Sets the field in both headers of the entry of that name.
void setField(std::string& archive, const std::string& entry, const HeaderField& field) {
    const auto patch = [&](const std::string& signature, std::size_t offset, std::size_t nameOffset) {
        for (std::size_t at = archive.find(signature); at != std::string::npos;
             at = archive.find(signature, at + 1)) {
            if (archive.compare(at + nameOffset, entry.size(), entry) == 0) {
                archive[at + offset] = static_cast<char>(field.value & 0xFF);
                archive[at + offset + 1] = static_cast<char>(field.value >> 8);
            }
        }
    };
    patch(std::string("PK\x03\x04", 4), field.localOffset, 30);
    patch(std::string("PK\x01\x02", 4), field.centralOffset, 46);
}

// libzip 1.7 leaks what it made for an entry of an encryption it does not know (the
// strong-encryption flag) when that entry is opened with a password, and with it the
// archive's own source; hostile archives can hold any number of them. Entries whose
// encryption or compression method libzip cannot read are refused before they are opened:
// reading one raises, leaks nothing (the sanitizer build's leak check sees it), and the
// other entries still read.
TEST(ZipUnsupportedMethod, AnEntryLibzipCannotReadIsRefusedBeforeItIsOpened) {
    const std::vector<HeaderField> fields = {
        {"strong encryption", 6, 8, 0x0041},
        {"unknown compression", 8, 10, 0xFFFF},
    };
    const std::vector<std::uint8_t> text(2000, 'a');
    for (const HeaderField& field : fields) {
        SCOPED_TRACE(field.name);
        orv::test::TempDir dir;
        const auto path = dir / "methods.zip";
        const InternationalString pathText = InternationalString::fromUtf8(path.string());
        {
            VZip zip;
            zip.setEncrytionPassword(u"secret");
            zip.open(pathText, VZip::createNew);
            zip.writeBufferToFile(u"tiny", {1, 2, 3});
            zip.writeBufferToFile(u"text", text);
            zip.close();
        }
        std::string archive = orv::test::readFileBytes(path);
        setField(archive, "tiny", field);
        orv::test::writeFileBytes(path, archive);

        VZip zip;
        zip.setEncrytionPassword(u"secret");
        zip.open(pathText, VZip::openReadOnly);
        std::vector<std::uint8_t> bytes;
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_THROW(zip.extractFileToBuffer(u"tiny", bytes), ZipException);
        }
        zip.extractFileToBuffer(u"text", bytes);
        EXPECT_EQ(bytes, text);
    }
}

}  // namespace
