// BACnet primitive values: 10,000 application-tagged values of eight kinds (unsigned,
// signed, real, enumerated, character string, object identifier, bit string, date), as a
// device's property values come in, decoded each by the decoder of its tag's kind, and
// encoded. Anchor: a bare tag walk over the same bytes in a plain vector (first octet,
// extended length, skip the data), so the ratio is what the tags, the streams and the
// value checks cost on top of finding the values.
#include "BenchmarkReport.h"

#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using namespace BacnetSerialization;

constexpr int kValues = 10000;
constexpr int kKinds = 8;

void encodeValues(SendStream& out) {
    const DateOnlyType date(24, 12, 2026);
    for (int i = 0; i < kValues; ++i) {
        switch (i % kKinds) {
        case 0: encodeApplicationUnsigned(out, static_cast<std::uint32_t>(i * 977)); break;
        case 1: encodeApplicationSigned(out, -i * 31); break;
        case 2: encodeApplicationReal(out, static_cast<float>(i) * 0.25F); break;
        case 3: encodeApplicationEnumerated(out, static_cast<std::uint32_t>(i % 17)); break;
        case 4: encodeApplicationCharacterString(out, u"Detector 12", kCharacterSetAnsi); break;
        case 5: encodeApplicationObjectId(out, BacnetObjectId(8, static_cast<std::uint32_t>(i))); break;
        case 6: encodeApplicationBitstring(out, {true, false, true, true, false, true, false, false, true, true}); break;
        default: encodeApplicationDate(out, date); break;
        }
    }
}

StreamBytes encodedBytes() {
    SendStream out;
    encodeValues(out);
    return *out.getData(-1, false);
}

// Decodes one value by its application tag; returns something of it so nothing is skipped.
std::uint64_t decodeOne(RecvStream& in) {
    switch (BacnetTag::peekHeader(in).tagNumber) {
    case kUnsignedTag: return decodeApplicationUnsigned(in);
    case kSignedTag: return static_cast<std::uint32_t>(decodeApplicationSigned(in));
    case kRealTag: return static_cast<std::uint64_t>(decodeApplicationReal(in));
    case kEnumeratedTag: return decodeApplicationEnumerated(in);
    case kCharacterStringTag: return decodeApplicationCharacterString(in).size();
    case kObjectIdTag: return decodeApplicationObjectId(in).getObjectId();
    case kBitStringTag: return decodeApplicationBitString(in).size();
    case kDateTag: return static_cast<std::uint64_t>(decodeApplicationDate(in).getDay());
    default: return 0;
    }
}

void DecodeValues(benchmark::State& state) {
    const StreamBytes bytes = encodedBytes();
    for (auto _ : state) {
        RecvStream in(bytes);
        std::uint64_t sum = 0;
        while (!in.isEmpty()) {
            sum += decodeOne(in);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void EncodeValues(benchmark::State& state) {
    for (auto _ : state) {
        SendStream out;
        encodeValues(out);
        benchmark::DoNotOptimize(out.getSize());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void TagWalk_Anchor(benchmark::State& state) {
    const StreamBytes bytes = encodedBytes();
    for (auto _ : state) {
        std::size_t position = 0;
        std::uint64_t sum = 0;
        while (position < bytes.size()) {
            const std::uint8_t first = bytes[position++];
            std::uint32_t length = first & 0x07;
            if (length == 5) {
                length = bytes[position++];
            }
            sum += first >> 4;
            position += length;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double anchor = reporter.seconds("TagWalk_Anchor");
    const double decode = reporter.seconds("DecodeValues");
    const double encode = reporter.seconds("EncodeValues");
    std::printf("\n%d BACnet values: decoded %.1f us (ratio %.1f to the bare tag walk of %.1f us), encoded %.1f us "
                "(ratio %.1f)\n",
                kValues, decode * 1e6, orv::bench::ratio(decode, anchor), anchor * 1e6, encode * 1e6,
                orv::bench::ratio(encode, anchor));
}

}  // namespace

BENCHMARK(DecodeValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(TagWalk_Anchor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
