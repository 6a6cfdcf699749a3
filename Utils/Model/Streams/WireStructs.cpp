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

// Each structure is read as one read into a copy: when its last field has not arrived, the
// stream and the value stay as they were, so a receiver that waits for more and reads again
// stays in step.

RecvStream& operator>>(RecvStream& stream, v_time& value) {
    v_time read = value;
    stream.readAllOrNothing([&] { stream >> read.seconds >> read.dstOffset; });
    value = read;
    return stream;
}

RecvStream& operator>>(RecvStream& stream, v_version& value) {
    v_version read = value;
    stream.readAllOrNothing([&] { stream >> read.versionMajor >> read.versionMinor >> read.versionPatch; });
    value = read;
    return stream;
}

RecvStream& operator>>(RecvStream& stream, v_address& value) {
    v_address read = value;
    stream.readAllOrNothing([&] {
        stream >> read.levels >> read.level0 >> read.level1 >> read.level2 >> read.level3 >> read.level4;
    });
    value = read;
    return stream;
}
