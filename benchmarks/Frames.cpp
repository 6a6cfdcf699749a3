// Packet frames: 1,000 packets of 32 bytes framed into one stream (length, header, payload,
// CRC-16) by a SimplePacketFramer and taken apart again, as a device's block of a
// configuration file is written and read. Anchor: the same bytes written and checked by
// hand into a plain vector, with the same CRC function, so the ratio is what the streams,
// the header serializer and the scratch streams cost on top of the bytes and the CRC.
#include "BenchmarkReport.h"

#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Utils/Model/Checksums/CRC16Calculator.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kPackets = 1000;
constexpr std::size_t kPayload = 32;

std::vector<std::uint8_t> payloadBytes() {
    std::vector<std::uint8_t> bytes(kPayload);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return bytes;
}

void PacketFrames(benchmark::State& state) {
    const std::vector<std::uint8_t> payload = payloadBytes();
    SimplePacketFramer framer;
    for (auto _ : state) {
        SendStream output;
        for (int i = 0; i < kPackets; ++i) {
            SendStream& packet = framer.provideSendStream();
            packet.appendData(payload.data(), static_cast<std::uint32_t>(payload.size()));
            framer.addFrame(packet, PacketHdr(static_cast<std::uint16_t>(i)), output);
        }
        RecvStream input(output, -1);
        unsigned commands = 0;
        while (!input.isEmpty()) {
            const std::unique_ptr<VMessageHeader> header = framer.removeFrame(framer.provideRecvStream(), input);
            if (header == nullptr) {
                state.SkipWithError("a frame did not come apart");
                break;
            }
            commands += header->getCommand();
        }
        benchmark::DoNotOptimize(commands);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void HandWrittenFrames_Anchor(benchmark::State& state) {
    const std::vector<std::uint8_t> payload = payloadBytes();
    for (auto _ : state) {
        std::vector<std::uint8_t> output;
        for (int i = 0; i < kPackets; ++i) {
            const std::size_t start = output.size();
            put16(output, static_cast<std::uint16_t>(2 + payload.size() + 2));
            put16(output, static_cast<std::uint16_t>(i));
            output.insert(output.end(), payload.begin(), payload.end());
            put16(output, CRC16Calculator::calculate(static_cast<std::int32_t>(2 + payload.size()),
                                                     output.data() + start + 2, 0xFFFF));
        }
        unsigned commands = 0;
        std::vector<std::uint8_t> body;
        for (std::size_t at = 0; at < output.size();) {
            const std::uint16_t length = get16(&output[at]);
            const std::uint8_t* frame = &output[at + 2];
            if (get16(frame + length - 2) != CRC16Calculator::calculate(length - 2, frame, 0xFFFF)) {
                state.SkipWithError("a frame did not come apart");
                break;
            }
            commands += get16(frame);
            body.assign(frame + 2, frame + length - 2);
            at += 2 + static_cast<std::size_t>(length);
        }
        benchmark::DoNotOptimize(commands);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
}

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double framer = reporter.seconds("PacketFrames");
    const double anchor = reporter.seconds("HandWrittenFrames_Anchor");
    if (framer > 0 && anchor > 0) {
        std::printf("\n%d packet frames of %zu bytes written and read: framer %.1f us, by hand %.1f us, ratio %.2f\n",
                    kPackets, kPayload, framer * 1e6, anchor * 1e6, framer / anchor);
    }
}

}  // namespace

BENCHMARK(PacketFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenFrames_Anchor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatio); }
