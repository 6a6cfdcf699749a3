#include "Utils/Model/VParam/Kinds/IndexAndString.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

SendStream& operator<<(SendStream& stream, const IndexAndString& value) {
    return stream << static_cast<std::uint32_t>(value.getIndex()) << value.getString();
}

RecvStream& operator>>(RecvStream& stream, IndexAndString& value) {
    std::uint32_t index = 0;
    InternationalString text;
    stream >> index >> text;
    value = IndexAndString(static_cast<std::int32_t>(index), std::move(text));
    return stream;
}
