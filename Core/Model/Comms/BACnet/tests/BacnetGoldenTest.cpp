// Byte vectors checked against an independent decoder: each value was wrapped in a
// ReadProperty acknowledgement (object analog-value 1, present-value, the value between
// opening and closing tag 3), the context-tagged ones in a SubscribeCOV request and in
// the acknowledgement's object identifier, each behind NPDU and BVLC headers in a UDP
// datagram to port 47808, written to a capture file and decoded with `tshark -V`
// (Wireshark 4.0 BACnet dissector). The decoded value is given beside each vector.
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace BacnetSerialization;
using BacnetTestBytes::Bytes;
using BacnetTestBytes::written;

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string repeated(const std::string& hex, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += hex;
    }
    return out;
}

struct GoldenValue {
    const char* decodedAs;
    std::function<void(SendStream&)> encode;
    std::string hex;
};

DateOnlyType christmasEve2026() {
    return DateOnlyType(24, 12, 2026);
}

TimeType fivePastOne() {
    TimeType time;
    time.setTimeOnly(13 * 3600 + 5 * 60 + 9);
    time.setMilliSeconds(470);
    return time;
}

const std::vector<GoldenValue>& goldenValues() {
    static const std::vector<GoldenValue> values = {
        {"Present Value (uint): 255", [](SendStream& s) { encodeApplicationUnsigned(s, 255); }, "21ff"},
        {"Present Value (uint): 256", [](SendStream& s) { encodeApplicationUnsigned(s, 256); }, "220100"},
        {"Present Value (uint): 65536", [](SendStream& s) { encodeApplicationUnsigned(s, 65536); }, "23010000"},
        {"Present Value (uint): 16777216", [](SendStream& s) { encodeApplicationUnsigned(s, 16777216); },
         "2401000000"},
        {"Present Value (uint): 4294967295", [](SendStream& s) { encodeApplicationUnsigned(s, 4294967295U); },
         "24ffffffff"},
        {"Present Value (int): -1", [](SendStream& s) { encodeApplicationSigned(s, -1); }, "31ff"},
        {"Present Value (int): -129", [](SendStream& s) { encodeApplicationSigned(s, -129); }, "32ff7f"},
        {"Present Value (int): -100000", [](SendStream& s) { encodeApplicationSigned(s, -100000); }, "33fe7960"},
        {"Present Value (int): -8388608", [](SendStream& s) { encodeApplicationSigned(s, -8388608); }, "33800000"},
        {"Present Value (int): 2147483647", [](SendStream& s) { encodeApplicationSigned(s, 2147483647); },
         "347fffffff"},
        {"Present Value (real): 1", [](SendStream& s) { encodeApplicationReal(s, 1.0F); }, "443f800000"},
        {"Present Value (double): -2", [](SendStream& s) { encodeApplicationDouble(s, -2.0); },
         "5508c000000000000000"},
        {"Present Value (octet string): 01ff00", [](SendStream& s) { encodeApplicationOctetString(s, {1, 0xFF, 0}); },
         "6301ff00"},
        {"Present Value (char string): AB, ANSI X3.4",
         [](SendStream& s) { encodeApplicationCharacterString(s, u"AB", kCharacterSetAnsi); }, "73004142"},
        {"Present Value (char string): A\u0416, ISO 10646 (UCS-2)",
         [](SendStream& s) { encodeApplicationCharacterString(s, u"A\u0416", kCharacterSetUcs2); }, "750504" "0041" "0416"},
        {"Present Value (char string): 300 x, Length/Value/Type: 301",
         [](SendStream& s) {
             encodeApplicationCharacterString(s, InternationalString(300, u'x'), kCharacterSetAnsi);
         },
         "75fe012d00" + repeated("78", 300)},
        {"Present Value (bit string): (empty), Unused bits: 0", [](SendStream& s) { encodeApplicationBitstring(s, {}); },
         "8100"},
        {"Present Value (bit string): TFT, Unused bits: 5",
         [](SendStream& s) { encodeApplicationBitstring(s, {true, false, true}); }, "8205a0"},
        {"Present Value (bit string): TFFFFFFTT, Unused bits: 7",
         [](SendStream& s) {
             encodeApplicationBitstring(s, {true, false, false, false, false, false, false, true, true});
         },
         "83078180"},
        {"Present Value (enum index): 1", [](SendStream& s) { encodeApplicationEnumerated(s, 1); }, "9101"},
        {"Present Value (bool): True", [](SendStream& s) { encodeApplicationBoolean(s, true); }, "11"},
        {"Present Value (bool): False", [](SendStream& s) { encodeApplicationBoolean(s, false); }, "10"},
        {"Date: December 24, 2026, (Day of Week = any day of week)",
         [](SendStream& s) { encodeApplicationDate(s, christmasEve2026()); }, "a47e0c18ff"},
        {"Time: 13:05:09.47", [](SendStream& s) { encodeApplicationTime(s, fivePastOne()); }, "b40d05092f"},
        {"Present Value (enum value): device (object identifier 8, 1234)",
         [](SendStream& s) { encodeApplicationObjectId(s, BacnetObjectId(8, 1234)); }, "c4020004d2"},
        {"ObjectIdentifier: device, 1234 (context tag 0)",
         [](SendStream& s) { encodeContextObjectId(s, 0, BacnetObjectId(8, 1234)); }, "0c020004d2"},
        {"ObjectIdentifier: analog-output, 5 (context tag 0)",
         [](SendStream& s) { encodeContextObjectId(s, 0, BacnetObjectId(1, 5)); }, "0c00400005"},
        {"subscriber Process Id: (Unsigned) 18", [](SendStream& s) { encodeContextUnsigned(s, 0, 18); }, "0912"},
        {"issue Confirmed Notifications: TRUE", [](SendStream& s) { encodeContextBoolean(s, 2, true); }, "2901"},
        {"life time (hh.mm.ss): 0.05.00", [](SendStream& s) { encodeContextUnsigned(s, 3, 300); }, "3a012c"},
        {"Priority: (Unsigned) 8", [](SendStream& s) { encodeContextUnsigned(s, 4, 8); }, "4908"},
    };
    return values;
}

TEST(BacnetGolden, EveryValueEncodesToItsCheckedBytes) {
    for (const GoldenValue& value : goldenValues()) {
        SCOPED_TRACE(value.decodedAs);
        EXPECT_EQ(written(value.encode), fromHex(value.hex));
    }
}

// A whole acknowledgement as checked: the service header and the value between the
// opening and closing tags, built with the tag and value writers.
TEST(BacnetGolden, AReadPropertyAcknowledgementIsBuiltAsChecked) {
    const Bytes apdu = written([](SendStream& s) {
        s << std::uint8_t{0x30} << std::uint8_t{10} << std::uint8_t{0x0C};
        encodeContextObjectId(s, 0, BacnetObjectId(2, 1));
        encodeContextEnumerated(s, 1, 85);
        BacnetOpeningTag(3).serialize(s);
        encodeApplicationReal(s, 1.0F);
        BacnetClosingTag(3).serialize(s);
    });
    EXPECT_EQ(apdu, fromHex("300a0c" "0c00800001" "1955" "3e" "443f800000" "3f"));
}

TEST(BacnetGolden, TheCheckedBytesDecodeBackToTheirValues) {
    RecvStream in(fromHex("0912" "1c00000003" "2901" "3a012c"));
    EXPECT_EQ(decodeContextUnsigned(in, 0), 18U);
    EXPECT_EQ(decodeContextObjectId(in, 1), BacnetObjectId(0, 3));
    EXPECT_TRUE(decodeContextBoolean(in, 2));
    EXPECT_EQ(decodeContextUnsigned(in, 3), 300U);
    EXPECT_TRUE(in.isEmpty());

    RecvStream values(fromHex("3e" "33fe7960" "5508c000000000000000" "750504" "00410416" "a47e0c18ff" "3f"));
    EXPECT_EQ(BacnetTag::createTag(values)->getTagType(), TagType::OpeningTag);
    EXPECT_EQ(decodeApplicationSigned(values), -100000);
    EXPECT_EQ(decodeApplicationDouble(values), -2.0);
    EXPECT_EQ(decodeApplicationCharacterString(values), u"A\u0416");
    EXPECT_EQ(decodeApplicationDate(values), christmasEve2026());
    EXPECT_EQ(BacnetTag::createTag(values)->getTagType(), TagType::ClosingTag);
}

}  // namespace
