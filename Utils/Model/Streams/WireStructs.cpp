#include "Utils/Model/Streams/WireStructs.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

SendStream& operator<<(SendStream& stream, const v_time& value) {
    return stream << value.seconds << value.dstOffset;
}

SendStream& operator<<(SendStream& stream, const v_version& value) {
    return stream << value.versionMajor << value.versionMinor << value.versionPatch;
}

SendStream& operator<<(SendStream& stream, const v_address& value) {
    return stream << value.levels << value.level0 << value.level1 << value.level2 << value.level3
                  << value.level4;
}

RecvStream& operator>>(RecvStream& stream, v_time& value) {
    return stream >> value.seconds >> value.dstOffset;
}

RecvStream& operator>>(RecvStream& stream, v_version& value) {
    return stream >> value.versionMajor >> value.versionMinor >> value.versionPatch;
}

RecvStream& operator>>(RecvStream& stream, v_address& value) {
    return stream >> value.levels >> value.level0 >> value.level1 >> value.level2 >> value.level3 >>
           value.level4;
}
