// The admin helper's argument file: the input is the file, owner-only as the program writes
// it, read by ElevatedCommandArgs::read as the helper reads it. Besides the sanitizers it
// checks that every item is one line, and that items the writer can take are written and
// read back the same: the helper runs exactly what was asked.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

bool holdsCarriageReturn(const InternationalString& item) { return item.find(u'\r') != InternationalString::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& file = orv::fuzz::ScratchFile::write({data, size});
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<InternationalString> items = ElevatedCommandArgs::read(file);
    orv::fuzz::require(size == 0 || size > ElevatedCommandArgs::kMaxFileBytes || !items.empty(),
                       "an argument file of the owner gives no items");
    orv::fuzz::require(items.size() <= static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1,
                       "more items read than lines");
    for (const InternationalString& item : items) {
        orv::fuzz::require(item.find(u'\n') == InternationalString::npos, "an item read holds a line feed");
    }
    if (items.empty() || std::any_of(items.begin(), items.end(), holdsCarriageReturn)) {
        return 0;  // no command, or items the writer refuses
    }
    const fs::path copy = orv::fuzz::ScratchFile::emptyFolder() / ElevatedCommandArgs::kFileName;
    const std::vector<InternationalString> arguments(items.begin() + 1, items.end());
    orv::fuzz::require(ElevatedCommandArgs::write(copy, items.front(), arguments), "read items cannot be written");
    orv::fuzz::require(ElevatedCommandArgs::read(copy) == items, "an argument file does not read back as written");
    return 0;
}
