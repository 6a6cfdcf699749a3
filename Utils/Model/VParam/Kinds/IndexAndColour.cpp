#include "Utils/Model/VParam/Kinds/IndexAndColour.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

SendStream& operator<<(SendStream& stream, const IndexAndColour& value) {
    return stream << value.getIndex() << value.getColour();
}

RecvStream& operator>>(RecvStream& stream, IndexAndColour& value) {
    std::uint16_t index = 0;
    std::uint32_t colour = 0;
    stream >> index >> colour;
    value = IndexAndColour(index, colour);
    return stream;
}
