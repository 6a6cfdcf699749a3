// Configuration files: the input is a file on disk, loaded as the program opens an
// offline configuration (BrowserStructureStorage::load) over the small catalogue of the
// structure tests (Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h).
//
// Besides the sanitizers it checks the loading rules: a load either gives a tree or fails
// with DeviceLoadException, nothing else escapes; a tree that loaded holds no unsaved
// change, saves, and loads back from what was saved with the same user data into a tree
// that saves the very same configuration again.
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Devices/ParamObjs/DeviceLoadException.h"
#include "Core/Model/Devices/Serialization/BrowserStructureStorage.h"
#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Utils/Model/Lists/DepthFirstTreeIterator.h"
#include "Utils/Model/Streams/SendStream.h"

#include <memory>
#include <vector>

namespace {

using orv::fuzz::require;

const structure_test::TestCatalogue& catalogue() {
    static const structure_test::TestCatalogue instance;
    return instance;
}

InternationalString textOf(const std::filesystem::path& path) {
    return InternationalString::fromUtf8(path.string());
}

std::unique_ptr<FireSystemElement> loadOrNull(const std::filesystem::path& path, std::vector<UserDataRecord>& userData) {
    BrowserStructureStorage storage(textOf(path), nullptr);
    try {
        return storage.load(&userData);
    } catch (const DeviceLoadException&) {
        return nullptr;
    }
}

bool isClean(FireSystemElement& root) {
    DepthFirstTreeIterator nodes(&root);
    while (nodes.hasMore()) {
        const auto* element = dynamic_cast<const FireSystemElement*>(nodes.getNext());
        if (element == nullptr || element->isDirty()) {
            return false;
        }
    }
    return true;
}

StreamBytes configOf(const FireSystemElement& root) {
    SendStream out;
    DataTransferSerializer(out, root).serialize();
    StreamBytes bytes;
    out.flushTo(bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    catalogue();
    const std::filesystem::path& input = orv::fuzz::ScratchFile::write({data, size});
    std::vector<UserDataRecord> userData;
    const std::unique_ptr<FireSystemElement> root = loadOrNull(input, userData);
    if (!root) {
        return 0;
    }
    require(isClean(*root), "a loaded element holds an unsaved change");

    const std::filesystem::path resaved = orv::fuzz::ScratchFile::emptyFolder() / "resaved.orv";
    {
        BrowserStructureStorage storage(textOf(resaved), nullptr);
        try {
            storage.save(*root, &userData);
        } catch (const BaseException&) {
            orv::fuzz::fuzzFailure("a loaded tree does not save");
        }
    }
    std::vector<UserDataRecord> userDataAgain;
    const std::unique_ptr<FireSystemElement> again = loadOrNull(resaved, userDataAgain);
    require(again != nullptr, "a saved tree does not load");
    require(userDataAgain == userData, "user data changed through a save");
    require(configOf(*again) == configOf(*root), "a tree changed through a save");
    return 0;
}
