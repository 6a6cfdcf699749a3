// BACnet event records: 10,000 records of a detector's event log, as a device hands them
// over one after another, 5 % of them of an event id no packer knows, a fifth carrying
// extra values (context tagged or enclosed), decoded into events by
// CorvaneBacnetEventPacker::createEvent. Anchor: a bare tag walk over the same bytes in a
// plain vector (first octet, extended tag number and length, skip the data), so the ratio
// is what the tags, the streams, the packer look-up and the events cost on top of finding
// the values. DecodeIntoOneEvent reads the same records into one reused event
// (deserializeSingleEvent), which leaves out making and completing the events and shows
// what the BACnet decoding of a record costs beside making and completing events.
// DecodeHeaders reads each record's header values and skips its extras, the BACnet part
// of the work alone.
#include "BenchmarkReport.h"

#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventPacker.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventRecord.h"
#include "Core/Model/Comms/BACnet/tests/CorvaneBacnetEventTestTypes.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace BacnetSerialization;

constexpr int kRecords = 10000;
constexpr std::int32_t kOffset = 1000;
// Event ids of the family: 1 and 2 carry a count and a flag, 3 and 4 nothing.
constexpr std::uint32_t kFirstEventId = 1;
constexpr std::uint32_t kEventTypes = 4;
constexpr std::uint32_t kUnknownEventId = 99;

void encodeRecord(SendStream& out, int i) {
    const bool unknown = i % 20 == 7;
    const std::uint32_t eventId = unknown ? kUnknownEventId : kFirstEventId + static_cast<std::uint32_t>(i) % kEventTypes;
    encodeApplicationUnsigned(out, static_cast<std::uint32_t>(100000 + i));
    encodeApplicationDate(out, DateOnlyType(1 + i % 28, 1 + i % 12, 2026));
    TimeType time;
    time.setTimeOnly(i % 86400);
    encodeApplicationTime(out, time);
    encodeApplicationObjectId(out, BacnetObjectId(8, static_cast<std::uint32_t>(i % 4000)));
    encodeApplicationEnumerated(out, eventId);
    switch (i % 10) {
    case 1:
        encodeContextUnsigned(out, 3, static_cast<std::uint32_t>(i));
        encodeContextBoolean(out, 3, true);
        break;
    case 2:
        BacnetOpeningTag(static_cast<std::uint8_t>(eventId)).serialize(out);
        encodeApplicationUnsigned(out, static_cast<std::uint32_t>(i));
        encodeApplicationBoolean(out, false);
        BacnetClosingTag(static_cast<std::uint8_t>(eventId)).serialize(out);
        break;
    default:
        break;
    }
}

StreamBytes encodedRecords() {
    SendStream out;
    for (int i = 0; i < kRecords; ++i) {
        encodeRecord(out, i);
    }
    return *out.getData(-1, false);
}

// The family's packers, registered once for the whole run, with the texts the events need.
class Family {
public:
    Family() {
        // The unknown ids are logged at the level Warn; the run measures decoding, not the log.
        VLogger::getLogger(u"BACnet.MessagePacker")->setLevel(VLogger::Error);
        for (std::uint32_t id = kFirstEventId; id < kFirstEventId + kEventTypes; ++id) {
            std::vector<std::uint32_t> extras;
            if (id <= 2) {
                extras = {TestBacnetEventInfo::kCountParamId, TestBacnetEventInfo::kFlagParamId};
            }
            MessagePackerRegistry::getRegistry().add(std::make_unique<CorvaneBacnetEventPacker>(
                kOffset + static_cast<std::int32_t>(id), kOffset, u"Event",
                std::make_unique<TestBacnetEventInfo>(static_cast<int>(id), std::move(extras),
                                                      EventCategory::Advisory)));
        }
    }

private:
    ScopedStringTable m_texts{makeBacnetEventTexts()};
};

const Family& family() {
    static const Family instance;
    return instance;
}

void DecodeRecords(benchmark::State& state) {
    family();
    const StreamBytes bytes = encodedRecords();
    for (auto _ : state) {
        RecvStream in(bytes);
        std::uint64_t sum = 0;
        while (!in.isEmpty()) {
            const std::unique_ptr<VEvent> event = CorvaneBacnetEventPacker::createEvent(in, kOffset, nullptr, nullptr);
            if (event == nullptr) {
                state.SkipWithError("a record failed");
                return;
            }
            sum += event->getSequenceNumber();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void DecodeIntoOneEvent(benchmark::State& state) {
    family();
    const StreamBytes bytes = encodedRecords();
    // Offset 0: a packer that takes the records of every event id, as one type.
    const TestBacnetEventInfo info(1, {TestBacnetEventInfo::kCountParamId, TestBacnetEventInfo::kFlagParamId},
                                   EventCategory::Advisory);
    const CorvaneBacnetEventPacker packer(kOffset + 1, 0, u"Event", &info);
    VEvent event(info);
    event.setup(nullptr);
    for (auto _ : state) {
        RecvStream in(bytes);
        std::uint64_t sum = 0;
        while (!in.isEmpty()) {
            packer.deserializeSingleEvent(in, event);
            sum += event.getSequenceNumber();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void DecodeHeaders(benchmark::State& state) {
    const StreamBytes bytes = encodedRecords();
    for (auto _ : state) {
        RecvStream in(bytes);
        std::uint64_t sum = 0;
        while (!in.isEmpty()) {
            CorvaneBacnetEventRecordHeader header;
            header.read(in);
            sum += header.sequenceNumber + header.objectId.getObjectId() + header.date.getDayNumber();
            // The extras: one enclosed value, or context-tagged values up to the next record.
            while (!in.isEmpty() && CorvaneBacnetEventValues::peekTag(in).contextSpecific) {
                CorvaneBacnetEventValues::skipValue(in);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void TagWalk_Anchor(benchmark::State& state) {
    const StreamBytes bytes = encodedRecords();
    for (auto _ : state) {
        std::size_t position = 0;
        std::uint64_t sum = 0;
        while (position < bytes.size()) {
            const std::uint8_t first = bytes[position++];
            std::uint32_t number = first >> 4;
            if (number == 15) {
                number = bytes[position++];
            }
            std::uint32_t length = first & 0x07;
            const bool valueInTag = (first & 0x08) == 0 && number == kBooleanTag;
            if (length == 5) {
                length = bytes[position++];
            } else if (length > 5 || valueInTag) {
                length = 0;
            }
            sum += number;
            position += length;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double anchor = reporter.seconds("TagWalk_Anchor");
    const double decode = reporter.seconds("DecodeRecords");
    const double single = reporter.seconds("DecodeIntoOneEvent");
    const double headers = reporter.seconds("DecodeHeaders");
    std::printf("\n%d BACnet event records: into new events %.1f us (ratio %.1f to the bare tag walk of %.1f us), "
                "into one reused event %.1f us (ratio %.1f), header values and skipped extras alone %.1f us "
                "(ratio %.1f)\n",
                kRecords, decode * 1e6, orv::bench::ratio(decode, anchor), anchor * 1e6, single * 1e6,
                orv::bench::ratio(single, anchor), headers * 1e6, orv::bench::ratio(headers, anchor));
}

}  // namespace

BENCHMARK(DecodeRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeIntoOneEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeHeaders)->Unit(benchmark::kMicrosecond);
BENCHMARK(TagWalk_Anchor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
