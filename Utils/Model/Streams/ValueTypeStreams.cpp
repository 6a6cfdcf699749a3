#include "Utils/Model/Streams/ValueTypeStreams.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VersionType.h"

#include <bit>
#include <cstdint>

SendStream& operator<<(SendStream& stream, const VersionType& version) {
    return stream << std::rotr(version.getRawValue(), 8);
}

RecvStream& operator>>(RecvStream& stream, VersionType& version) {
    std::uint32_t wire = 0;
    stream >> wire;
    version = VersionType(std::rotl(wire, 8));
    return stream;
}

SendStream& operator<<(SendStream& stream, const TypeVer& typeVer) {
    return stream << static_cast<std::uint16_t>(typeVer.getId()) << typeVer.getVersion();
}

RecvStream& operator>>(RecvStream& stream, TypeVer& typeVer) {
    std::uint16_t id = 0;
    VersionType version;
    // One read: a version that has not arrived leaves the id unread too.
    stream.readAllOrNothing([&] { stream >> id >> version; });
    typeVer = TypeVer(id, version);
    return stream;
}

SendStream& operator<<(SendStream& stream, const TimeType& time) {
    return stream << static_cast<std::uint32_t>(time.getSeconds())
                  << static_cast<std::uint8_t>(time.getDaylightSavingOffsetInMinutes());
}

RecvStream& operator>>(RecvStream& stream, TimeType& time) {
    std::uint32_t lowSeconds = 0;
    std::uint8_t lowOffset = 0;
    // One read: an offset that has not arrived leaves the seconds unread too.
    stream.readAllOrNothing([&] { stream >> lowSeconds >> lowOffset; });
    // Only the bits the wire carries are replaced; the rest of the stamp stays.
    const auto seconds = static_cast<std::uint64_t>(time.getSeconds());
    time = static_cast<std::int64_t>((seconds & 0xFFFFFFFF00000000ULL) | lowSeconds);
    const auto offset = static_cast<std::uint16_t>(time.getDaylightSavingOffsetInMinutes());
    time.setDaylightSavingOffsetInMinutes(static_cast<std::int16_t>((offset & 0xFF00U) | lowOffset));
    return stream;
}

SendStream& operator<<(SendStream& stream, const DateOnlyType& date) {
    // A year the signed byte cannot hold would arrive as another date: it goes as no date.
    const int yearOffset = date.getYear() - 2000;
    if (date.isEmpty() || !date.isValid() || yearOffset < -128 || yearOffset > 127) {
        return stream << std::uint32_t{0};
    }
    return stream << static_cast<std::uint8_t>(date.getDay()) << static_cast<std::uint8_t>(date.getMonth())
                  << static_cast<std::int8_t>(yearOffset) << std::uint8_t{0};
}

RecvStream& operator>>(RecvStream& stream, DateOnlyType& date) {
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    for (std::uint8_t& byte : bytes) {
        if (stream.getSize() <= 0) {
            break;
        }
        stream >> byte;
    }
    const int day = bytes[0];
    const int month = bytes[1];
    const int year = 2000 + static_cast<std::int8_t>(bytes[2]);
    if (day == 0) {
        date.clear();
        return stream;
    }
    // setDate tells whether the date changed, not whether it exists: ask afterwards.
    static_cast<void>(date.setDate(day, month, year));
    if (!date.isValid()) {
        date.clear();
    }
    return stream;
}
