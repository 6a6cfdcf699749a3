#pragma once

#include "Utils/Model/Base/VAssert.h"

#include <type_traits>

// The header a serializer is given as the kind it writes and reads, or null after
// reporting the broken precondition under the serializer's function name: every header
// serializer does nothing with a header of another kind.
template <class Header, class GivenHeader>
auto* headerOfKind(GivenHeader& header, const char16_t* function, int line) {
    using Target = std::conditional_t<std::is_const_v<GivenHeader>, const Header, Header>;
    Target* typed = dynamic_cast<Target*>(&header);
    if (typed == nullptr) {
        VAssertDoAssertion(function, line, "false");
    }
    return typed;
}
