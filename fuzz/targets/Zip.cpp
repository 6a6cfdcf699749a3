// Zip archives: the input is an archive file, opened read-only as VZip opens one; every
// entry is read into memory and then all are unpacked into an empty folder. Encrypted
// entries are read with the password the seeds were written with.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Zip/VZip.h"

#include <vector>

namespace {

constexpr const char16_t* kSeedPassword = u"orv-fuzz";
// Far above any seed, far below what would make each run slow.
constexpr std::uint64_t kMaxEntrySize = 1U << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& path = orv::fuzz::ScratchFile::write({data, size});
    VZip zip;
    zip.setMaxEntrySize(kMaxEntrySize);
    zip.setEncrytionPassword(kSeedPassword);
    try {
        zip.open(InternationalString::fromUtf8(path.string()), VZip::openReadOnly);
    } catch (const BaseException&) {
        return 0;
    }
    std::vector<InternationalString> names;
    zip.getFileNames(names);
    for (const InternationalString& name : names) {
        try {
            std::vector<std::uint8_t> bytes;
            zip.extractFileToBuffer(name, bytes);
        } catch (const BaseException&) {
            // An entry that cannot be read is reported, as the program reports it.
        }
    }
    try {
        zip.extractAllFilesToDirectory(
            InternationalString::fromUtf8(orv::fuzz::ScratchFile::emptyFolder().string()), nullptr);
    } catch (const BaseException&) {
    }
    return 0;
}
