// The data octets of dates and times: four single octets each, 0xFF for a field that
// is not specified.
#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetOctets.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <array>

namespace BacnetSerialization {

namespace {

constexpr std::uint8_t kUnspecified = 0xFF;
constexpr int kFirstYear = 1900;
// 0xFF in the year octet means "any year", so 1900 + 254 is the last year it can carry.
constexpr int kLastYear = kFirstYear + 254;

using FourOctets = std::array<std::uint8_t, 4>;

std::uint8_t orDefault(std::uint8_t octet, std::uint8_t fallback) {
    return octet == kUnspecified ? fallback : octet;
}

FourOctets readFourOctets(RecvStream& stream) {
    FourOctets octets{};
    // Straight from the unread octets when all four are there; octet by octet otherwise,
    // which raises, as ever, at the first one missing.
    const std::uint8_t* unread = stream.getRawDataPtr();
    if (unread != nullptr && stream.getSize() >= static_cast<std::int32_t>(octets.size())) {
        std::copy_n(unread, octets.size(), octets.begin());
        stream.skipData(static_cast<std::int32_t>(octets.size()));
        return octets;
    }
    for (std::uint8_t& octet : octets) {
        octet = BacnetOctets::readOctet(stream);
    }
    return octets;
}

FourOctets copyFourOctets(const std::uint8_t* octets) {
    FourOctets copy{};
    std::copy_n(octets, copy.size(), copy.begin());
    return copy;
}

bool allUnspecified(const FourOctets& octets) {
    return std::all_of(octets.begin(), octets.end(), [](std::uint8_t octet) { return octet == kUnspecified; });
}

DateOnlyType dateOf(const FourOctets& octets) {
    if (allUnspecified(octets)) {
        return DateOnlyType();
    }
    // The day of the week (octets[3]) follows from the date.
    DateOnlyType date;
    date.setDate(orDefault(octets[2], 1), orDefault(octets[1], 1), kFirstYear + orDefault(octets[0], 0));
    return date;
}

TimeType timeOf(const FourOctets& octets) {
    TimeType time;
    if (allUnspecified(octets)) {
        return time;
    }
    const int hour = orDefault(octets[0], 0);
    const int minute = orDefault(octets[1], 0);
    const int second = orDefault(octets[2], 0);
    time.setTimeOnly(hour * 3600 + minute * 60 + second);
    // A hundredths octet above 99 is no fraction of a second; the time keeps none then.
    time.setMilliSeconds(static_cast<short>(orDefault(octets[3], 0) * 10));
    return time;
}

}  // namespace

void encodeDate(SendStream& stream, const DateOnlyType& date) {
    if (date.isEmpty() || !date.isValid()) {
        VAssertDoAssertion(u"BacnetSerialization::encodeDate", __LINE__, "false");
        stream.appendData(FourOctets{kUnspecified, kUnspecified, kUnspecified, kUnspecified}.data(), 4);
        return;
    }
    const int year = date.getYear();
    // A year outside the octet would come back as another year, or as "any year".
    if (year < kFirstYear || year > kLastYear) {
        ORV_THROW(BacnetEncodingException());
    }
    const FourOctets octets{static_cast<std::uint8_t>(year - kFirstYear), static_cast<std::uint8_t>(date.getMonth()),
                            static_cast<std::uint8_t>(date.getDay()), kUnspecified};
    stream.appendData(octets.data(), 4);
}

DateOnlyType decodeDate(RecvStream& stream) { return dateOf(readFourOctets(stream)); }

DateOnlyType decodeDateOctets(const std::uint8_t* octets) { return dateOf(copyFourOctets(octets)); }

void encodeTime(SendStream& stream, const TimeType& time) {
    const FourOctets octets{static_cast<std::uint8_t>(time.getHour()), static_cast<std::uint8_t>(time.getMinute()),
                            static_cast<std::uint8_t>(time.getSecond()),
                            static_cast<std::uint8_t>(time.getMilliSeconds() / 10)};
    stream.appendData(octets.data(), 4);
}

TimeType decodeTime(RecvStream& stream) { return timeOf(readFourOctets(stream)); }

TimeType decodeTimeOctets(const std::uint8_t* octets) { return timeOf(copyFourOctets(octets)); }

}  // namespace BacnetSerialization
