// Compound files through the public open path: the input is a file on disk, opened as
// SStorageFile opens an existing file, every storage listed and every stream read whole.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/SStorage/SSDirList.h"
#include "Utils/Model/SStorage/SSRecvStream.h"
#include "Utils/Model/SStorage/SStorageFile.h"

namespace {

void readStorage(SStorageFile& file, const InternationalString& path) {
    if (failed(file.setCurrentDirectory(path))) {
        return;
    }
    SSDirList list;
    if (failed(file.getDirectoryList(list))) {
        return;
    }
    for (const auto& info : list.getList()) {
        if (info->type == SSFileInfo::typeStream) {
            try {
                SSRecvStream in(file, info->name);
                in.getData(-1, true);
            } catch (const BaseException&) {
                // A stream the file cannot give is reported, as the program reports it.
            }
        } else if (info->type == SSFileInfo::typeStorage) {
            // Paths have a length limit, which bounds the depth of the walk.
            readStorage(file, path + info->name + u"\\");
            file.setCurrentDirectory(path);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& path = orv::fuzz::ScratchFile::write({data, size});
    SStorageFile file(InternationalString::fromUtf8(path.string()));
    if (succeeded(file.open(SStorageFile::openExisting))) {
        readStorage(file, u"\\");
    }
    return 0;
}
