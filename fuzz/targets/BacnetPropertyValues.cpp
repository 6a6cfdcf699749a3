// BACnet property values read into parameters: the input is a byte choosing the kind of
// parameter, a flags byte (bit 0: apply the values; bit 1: context tagged, with the
// context tag in bits 4-7) and the property value as a device sends it.
//
// Besides the sanitizers it checks: the only failures are refused encodings and a value
// that ends early (range errors are recorded, not raised), and a value that was applied
// in full is written again and reads back into a fresh parameter as the same value.
#include "fuzz/support/BacnetParamKinds.h"
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetParamSerializer.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/AbstractParam.h"

#include <memory>
#include <vector>

namespace {

constexpr std::uint8_t kClosingTag = 3;

void ignoreReport(const char16_t*, std::int32_t, const char*, const char16_t*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AssertionHandler installed = installAssertionHandler(ignoreReport);
    (void)installed;
    orv::fuzz::InputReader reader(data, size);
    const std::vector<const AbstractParamInfo*> all = orv::fuzz::bacnet::ParamKinds::get().all();
    const AbstractParamInfo& info = *all[reader.byte() % all.size()];
    const std::uint8_t flags = reader.byte();
    const bool apply = (flags & 0x01) != 0;
    const int contextTag = (flags & 0x02) != 0 ? flags >> 4 : -1;
    const std::span<const std::uint8_t> value = reader.rest();

    const std::unique_ptr<AbstractParam> param = info.createAbsParam();
    std::vector<VParamKey> rangeErrors;
    std::vector<VParamKey> changed;
    RecvStream in(StreamBytes(value.begin(), value.end()));
    try {
        BacnetParamSerializer::deserializeParam(in, *param, kClosingTag, rangeErrors, changed, apply, contextTag,
                                                nullptr);
    } catch (const BacnetEncodingException&) {
        return 0;
    } catch (const RecvStreamException&) {
        return 0;
    }
    if (!apply || contextTag != -1 || !rangeErrors.empty()) {
        return 0;
    }
    SendStream out;
    BacnetParamSerializer::serializeParam(out, *param, -1);
    if (out.getSize() == 0) {
        // Integers and versions are read but have no form to write.
        return 0;
    }
    const std::unique_ptr<AbstractParam> again = info.createAbsParam();
    RecvStream written(out, -1);
    BacnetParamSerializer::deserializeParam(written, *again, kClosingTag, rangeErrors, changed, true, -1, nullptr);
    orv::fuzz::require(rangeErrors.empty(), "a value written again is out of range");
    orv::fuzz::require(written.isEmpty(), "a value written again reads back from fewer octets");
    orv::fuzz::require(*again == *param, "a value written again reads back differently");
    return 0;
}
