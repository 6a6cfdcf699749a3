// Configuration round trip: an element tree of 2,000 or 20,000 elements written as device
// frames and read back into a new tree, in memory (DataTransferSerializer and
// LoaderDeserializer) and on disk (BrowserStructureStorage, a compound file saved through a
// temporary file). The time is split into its parts, each measured on its own over the
// same elements: frames with their CRCs, the packers of the element messages and the
// class look-ups of the catalogue. Anchor: the same bytes written and read as one file.
// Goal: linear, 10x the elements within 12x the time.

#include "benchmarks/BenchmarkReport.h"

#include "Core/Model/Devices/Serialization/BrowserStructureStorage.h"
#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/ReadAll.h"
#include "Platform/Posix/TemporaryFolder.h"

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace structure_test;

namespace {

constexpr int kDevicesPerLoop = 99;  // a loop and its devices: 100 elements

// A network with loops of detectors: elements elements in all (the network counts).
std::unique_ptr<FireSystemElement> makeTree(const TestCatalogue& catalogue, int elements) {
    std::unique_ptr<FireSystemElement> root = catalogue.make(kNetworkType, networkAddress(1), 1);
    int made = 1;
    for (std::uint16_t loopNo = 1; made < elements; ++loopNo) {
        auto loop = catalogue.make(kLoopType, loopAddress(1, loopNo), loopNo);
        ++made;
        std::vector<std::unique_ptr<FireSystemElement>> devices;
        std::vector<AddressType> addresses;
        for (std::uint16_t node = 1; node <= kDevicesPerLoop && made < elements; ++node, ++made) {
            devices.push_back(catalogue.make(kDetectorType, {}, node));
            addresses.push_back(deviceAddress(1, loopNo, node));
        }
        loop->addChildren(std::move(devices), addresses);
        const AddressType at = loop->getAddress();
        root->addChild(at, std::move(loop));
    }
    return root;
}

std::vector<const FireSystemElement*> elementsOf(const FireSystemElement& root) {
    std::vector<const FireSystemElement*> elements;
    DepthFirstTreeIterator it = root.getDepthFirstIterator();
    while (it.hasMore()) {
        elements.push_back(dynamic_cast<const FireSystemElement*>(it.getNext()));
    }
    return elements;
}

StreamBytes configBytes(const FireSystemElement& root) {
    SendStream out;
    DataTransferSerializer(out, root).serialize();
    RecvStream copy(out, -1);
    return StreamBytes(copy.getRawDataPtr(), copy.getRawDataPtr() + copy.getSize());
}

struct Fixture {
    explicit Fixture(int elements) : root(makeTree(catalogue, elements)) {}
    TestCatalogue catalogue;
    std::unique_ptr<FireSystemElement> root;
};

void RoundTripInMemory(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SendStream out;
        DataTransferSerializer(out, *fixture.root).serialize();
        RecvStream in(out, -1);
        std::unique_ptr<FireSystemElement> copy = LoaderDeserializer(in, 0, nullptr).deserialize();
        if (copy == nullptr) {
            state.SkipWithError("the tree did not read back");
            break;
        }
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RoundTripOnDisk(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    const std::filesystem::path folder = orv::posix::makeTemporaryFolder(std::filesystem::temp_directory_path(), "orvbench");
    const InternationalString file = InternationalString::fromUtf8((folder / "config.cfg").string());
    for (auto _ : state) {
        BrowserStructureStorage(file, nullptr).save(*fixture.root, nullptr);
        std::unique_ptr<FireSystemElement> copy = BrowserStructureStorage(file, nullptr).load(nullptr);
        if (copy == nullptr) {
            state.SkipWithError("the tree did not read back");
            break;
        }
        benchmark::DoNotOptimize(copy.get());
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Part: every element's device frame and packet frames made and taken apart, with
// payloads of the same sizes, and no packer or catalogue involved.
void PartFramesAndCrc(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    SimplePacketFramer packets;
    DeviceFrameBuilder devices;
    const DeviceFrameHeader header(0, deviceAddress(1, 1, 1), TypeVer(kDetectorType, VersionType(2, 19, 0)));
    for (auto _ : state) {
        SendStream out;
        SendStream block;
        for (int i = 0; i < elements; ++i) {
            block.clear();
            SendStream& masked = packets.provideSendStream();
            masked << false;
            packets.addFrame(masked, PacketHdr(11850), block);
            SendStream& level = packets.provideSendStream();
            level << static_cast<std::uint16_t>(i);
            packets.addFrame(level, PacketHdr(kLevelMessage), block);
            devices.clear();
            devices.addFrame(block, header, out);
        }
        RecvStream in(out, -1);
        RecvStream payload;
        while (in.getSize() > 0) {
            devices.clear();
            if (devices.removeFrame(payload, in) == nullptr) {
                state.SkipWithError("a frame did not come apart");
                break;
            }
            while (payload.getSize() > 0) {
                packets.removeFrame(packets.provideRecvStream(), payload);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * elements);
}

// Part: the element messages built and read by their packers, unframed.
void PartPackers(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    const std::vector<const FireSystemElement*> elements = elementsOf(*fixture.root);
    std::vector<std::unique_ptr<FireSystemElement>> targets;
    for (const FireSystemElement* element : elements) {
        targets.push_back(element->clone());
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            SendStream out;
            elements[i]->serialize(out, nullptr, false);
            RecvStream in(out, -1);
            targets[i]->deserialize(in, 0, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Part: one catalogue look-up per element, as reading makes.
void PartClassLookup(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    std::vector<TypeVer> types;
    for (const FireSystemElement* element : elementsOf(*fixture.root)) {
        types.push_back(DeviceFrameHeader::getElementTypeAndVersion(*element));
    }
    DeviceInfoManager& catalogue = DeviceInfoManager::getReference();
    for (auto _ : state) {
        for (const TypeVer& type : types) {
            benchmark::DoNotOptimize(catalogue.getDeviceInfo(type));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Anchor: the configuration's bytes written as one file (through a temporary file, as a
// save does) and read back whole.
void OneFile_Anchor(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)));
    const StreamBytes bytes = configBytes(*fixture.root);
    const std::filesystem::path folder = orv::posix::makeTemporaryFolder(std::filesystem::temp_directory_path(), "orvbench");
    const std::string file = (folder / "config.bin").string();
    for (auto _ : state) {
        orv::posix::AtomicFile out(file);
        if (!out.write(bytes.data(), bytes.size()) || !out.commit()) {
            state.SkipWithError("the file was not written");
            break;
        }
        const orv::posix::ReadResult in = orv::posix::readFile(file);
        if (!in.ok() || in.bytes.size() != bytes.size()) {
            state.SkipWithError("the file did not read back");
            break;
        }
        benchmark::DoNotOptimize(in.bytes.data());
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void printReport(const orv::bench::RecordingReporter& reporter) {
    std::printf("\n");
    for (int elements : {2000, 20000}) {
        std::string n(1, '/');
        n.append(std::to_string(elements));
        const double memory = reporter.seconds("RoundTripInMemory" + n);
        const double disk = reporter.seconds("RoundTripOnDisk" + n);
        const double frames = reporter.seconds("PartFramesAndCrc" + n);
        const double packers = reporter.seconds("PartPackers" + n);
        const double lookup = reporter.seconds("PartClassLookup" + n);
        const double anchor = reporter.seconds("OneFile_Anchor" + n);
        std::printf("%d elements: in memory %.2f ms, on disk %.2f ms; parts: frames/CRC %.2f ms, packers %.2f ms, "
                    "class look-up %.3f ms; one file %.3f ms; memory/anchor %.1f, disk/anchor %.1f\n",
                    elements, memory * 1e3, disk * 1e3, frames * 1e3, packers * 1e3, lookup * 1e3, anchor * 1e3,
                    orv::bench::ratio(memory, anchor), orv::bench::ratio(disk, anchor));
    }
    std::printf("growth for 10x the elements (goal: within 12x): in memory %.1fx, on disk %.1fx\n",
                orv::bench::ratio(reporter.seconds("RoundTripInMemory/20000"), reporter.seconds("RoundTripInMemory/2000")),
                orv::bench::ratio(reporter.seconds("RoundTripOnDisk/20000"), reporter.seconds("RoundTripOnDisk/2000")));
}

}  // namespace

BENCHMARK(RoundTripInMemory)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTripOnDisk)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(PartFramesAndCrc)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(PartPackers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(PartClassLookup)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneFile_Anchor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printReport); }
