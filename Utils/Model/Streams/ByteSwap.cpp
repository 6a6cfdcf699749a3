#include "Utils/Model/Streams/ByteSwap.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <cstdint>

void ByteSwap::swap(void* bytes, int n) {
    if (n < 0) {
        VAssertDoAssertion(u"ByteSwap::swap", __LINE__, "n > 0");
        return;
    }
    if (n < 2 || bytes == nullptr) {
        return;
    }
    auto* first = static_cast<std::uint8_t*>(bytes);
    std::reverse(first, first + n);
}
