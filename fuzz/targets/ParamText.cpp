// Parameter texts: what a user types or a file holds, read by fromString of the main
// parameter kinds. Input: a byte choosing the kind (orv::fuzz::ParamKinds), a byte choosing
// how the rest is taken (bit 0: UTF-16LE units, else UTF-8), then the text. A text that
// reads is also shown and the shown text read again, as the program shows a value it has
// just read.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/ParamKinds.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/VParam.h"

#include <memory>
#include <string_view>

namespace {

InternationalString textOf(std::span<const std::uint8_t> bytes, bool utf16) {
    if (!utf16) {
        return InternationalString::fromUtf8(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    InternationalString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& infos = orv::fuzz::ParamKinds::get().infos;
    orv::fuzz::InputReader input(data, size);
    const VParamInfo& info = *infos[input.byte() % infos.size()];
    const bool utf16 = (input.byte() & 1) != 0;
    const InternationalString text = textOf(input.rest(), utf16);
    try {
        std::unique_ptr<VParam> param = info.createParam();
        if (param->fromString(text.c_str())) {
            const InternationalString shown = param->toString();
            info.createParam()->fromString(shown.c_str());
        }
    } catch (const BaseException&) {
        // A text the kind refuses is reported to the user, as the program does.
    }
    return 0;
}
