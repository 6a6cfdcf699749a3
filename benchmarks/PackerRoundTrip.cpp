// Packer round trip: 100,000 device messages of 40 mixed fields (16 UINT16, 8 INT32, 8 bits
// of one flags byte, 4 VFIXED scaled by 100, 4 ASCII CHAR[16]) built from the parameters of
// one parameter object by a message packer and read back into it, as a family packer does:
// each parameter found by id, converted into a zeroed wire structure, the structure written
// field by field; read back whole, then each field stored into its parameter. Anchor: a
// hand-written encoder and decoder of the same fields in a plain struct, so the ratio is
// what the parameters, their lookup, kind tests, range checks and the streams cost.
#include "BenchmarkReport.h"
#include "HandWrittenMessage.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/VParam.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 100000;
constexpr int kFieldsPerMessage = 40;
constexpr std::size_t kTextBytes = 16;
constexpr int kFixedScale = 100;

// Parameter ids of the message's fields, one block per kind.
constexpr std::uint16_t kFirstCount = 100;  // 16 x 0..65535
constexpr std::uint16_t kFirstLevel = 200;  // 8 x int32
constexpr std::uint16_t kFirstFlag = 300;   // 8 x bool, one bit each
constexpr std::uint16_t kFirstValue = 400;  // 4 x double, VFIXED / 100
constexpr std::uint16_t kFirstName = 500;   // 4 x text of up to 16 ASCII characters

// The raw values of the message, as a family packer lays them out.
struct MixedWire {
    std::array<std::uint16_t, 16> counts{};
    std::array<std::int32_t, 8> levels{};
    std::uint8_t flags = 0;
    std::array<VFIXED, 4> values{};
    std::array<std::array<char, kTextBytes>, 4> names{};
};

class MixedClass : public ObjectClassInfo {
public:
    MixedClass() : ObjectClassInfo(InternationalString(u"Mixed"), 90, VersionType(), VersionType()) {
        for (std::uint16_t i = 0; i < 16; ++i) {
            appendParameter(std::make_unique<IntegerParamInfo>(kFirstCount + i, 0, 0, 0, nullptr, false, false, 0, 65535));
        }
        for (std::uint16_t i = 0; i < 8; ++i) {
            appendParameter(std::make_unique<IntegerParamInfo>(kFirstLevel + i, 0, 0, 0, nullptr, false, false,
                                                               INT32_MIN, INT32_MAX));
        }
        for (std::uint16_t i = 0; i < 8; ++i) {
            appendParameter(std::make_unique<BoolParamInfo>(kFirstFlag + i, false, 0, 0, nullptr, false, false));
        }
        for (std::uint16_t i = 0; i < 4; ++i) {
            appendParameter(
                std::make_unique<DoubleParamInfo>(kFirstValue + i, 0.0, 0, 0, nullptr, false, false, -300.0, 300.0));
        }
        for (std::uint16_t i = 0; i < 4; ++i) {
            appendParameter(std::make_unique<StringParamInfo>(kFirstName + i, 0, 0, nullptr, false, false, 0,
                                                              static_cast<std::int32_t>(kTextBytes), nullptr));
        }
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override;
};

class MixedObject : public ParamObject {
public:
    explicit MixedObject(const ObjectClassInfo& info) : ParamObject(info) {}
    MixedObject(const MixedObject&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<MixedObject>(*this); }
};

std::unique_ptr<ParamObject> MixedClass::createParamObject() const {
    return std::make_unique<MixedObject>(*this);
}

class MixedPacker : public MessagePackerImpl {
public:
    MixedPacker() : MessagePackerImpl(4100) {}

    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        MixedWire wire;
        std::vector<const AbstractParamInfo*> badParams;
        const auto refuse = [&badParams](const AbstractParam& param) { badParams.push_back(&param.getAbsParamInfo()); };
        for (std::uint16_t i = 0; i < 16; ++i) {
            const AbstractParam& param = *object.getParam(kFirstCount + i);
            const std::optional<std::int32_t> value = intFromData(param, 2, "unsigned short");
            value ? void(wire.counts[i] = static_cast<std::uint16_t>(*value)) : refuse(param);
        }
        for (std::uint16_t i = 0; i < 8; ++i) {
            const AbstractParam& param = *object.getParam(kFirstLevel + i);
            const std::optional<std::int32_t> value = intFromData(param, 4, "int");
            value ? void(wire.levels[i] = *value) : refuse(param);
        }
        for (std::uint16_t i = 0; i < 8; ++i) {
            const AbstractParam& param = *object.getParam(kFirstFlag + i);
            if (!bitFieldFromData(param, std::span<std::uint8_t>(&wire.flags, 1), 1U << i, false)) {
                refuse(param);
            }
        }
        for (std::uint16_t i = 0; i < 4; ++i) {
            const AbstractParam& param = *object.getParam(kFirstValue + i);
            const std::optional<VFIXED> value = vfixedFromData(param, kFixedScale);
            value ? void(wire.values[i] = *value) : refuse(param);
        }
        for (std::uint16_t i = 0; i < 4; ++i) {
            const AbstractParam& param = *object.getParam(kFirstName + i);
            if (!asciiCharArrayFromData(param, wire.names[i])) {
                refuse(param);
            }
        }
        if (!badParams.empty()) {
            refuseParams(std::move(badParams));
        }
        for (const std::uint16_t count : wire.counts) {
            stream << count;
        }
        for (const std::int32_t level : wire.levels) {
            stream << level;
        }
        stream << wire.flags;
        for (const VFIXED value : wire.values) {
            stream << value;
        }
        // A byte array has no byte order: each goes out as one field.
        for (const auto& name : wire.names) {
            stream.appendData(name.data(), static_cast<std::uint32_t>(name.size()));
        }
    }

    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& badParams) const override {
        MixedWire wire;
        try {
            stream.readAllOrNothing([&stream, &wire] {
                for (std::uint16_t& count : wire.counts) {
                    stream >> count;
                }
                for (std::int32_t& level : wire.levels) {
                    stream >> level;
                }
                stream >> wire.flags;
                for (VFIXED& value : wire.values) {
                    stream >> value;
                }
                for (auto& name : wire.names) {
                    stream.retrieveData(name.data(), static_cast<std::uint32_t>(name.size()));
                }
            });
        } catch (const RecvStreamException&) {
            return false;
        }
        const auto store = [&object, &badParams](std::uint16_t id, auto&& convert) {
            AbstractParam& param = *object.getEditableParam(id);
            if (!convert(param)) {
                badParams.push_back(&param.getAbsParamInfo());
            }
        };
        for (std::uint16_t i = 0; i < 16; ++i) {
            store(kFirstCount + i, [&](AbstractParam& param) { return dataFromInt(param, wire.counts[i]); });
        }
        for (std::uint16_t i = 0; i < 8; ++i) {
            store(kFirstLevel + i, [&](AbstractParam& param) { return dataFromInt(param, wire.levels[i]); });
        }
        for (std::uint16_t i = 0; i < 8; ++i) {
            store(kFirstFlag + i, [&](AbstractParam& param) {
                return dataFromBitField(param, std::span<const std::uint8_t>(&wire.flags, 1), 1U << i, false);
            });
        }
        for (std::uint16_t i = 0; i < 4; ++i) {
            store(kFirstValue + i,
                  [&](AbstractParam& param) { return dataFromVFixed(param, wire.values[i], kFixedScale); });
        }
        for (std::uint16_t i = 0; i < 4; ++i) {
            store(kFirstName + i, [&](AbstractParam& param) { return dataFromCharArray(param, wire.names[i]); });
        }
        return true;
    }
};

void fillSample(const MixedClass& info, ParamObject& object) {
    const auto set = [&info, &object](std::uint16_t id, const std::u16string& text) {
        info.deserializeParamFromString(dynamic_cast<VParam&>(*object.getEditableParam(id)), text.c_str());
    };
    for (std::uint16_t i = 0; i < 16; ++i) {
        set(kFirstCount + i, InternationalString::fromUtf8(std::to_string(i * 4000)));
    }
    for (std::uint16_t i = 0; i < 8; ++i) {
        set(kFirstLevel + i, InternationalString::fromUtf8(std::to_string(-i * 123457)));
    }
    for (std::uint16_t i = 0; i < 8; ++i) {
        set(kFirstFlag + i, i % 3 == 0 ? u"1" : u"0");
    }
    for (std::uint16_t i = 0; i < 4; ++i) {
        set(kFirstValue + i, InternationalString::fromUtf8(std::to_string(1.25 * i - 3.5)));
    }
    for (std::uint16_t i = 0; i < 4; ++i) {
        set(kFirstName + i, u"Detector " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    }
}

void PackedMessages(benchmark::State& state) {
    const MixedClass info;
    std::unique_ptr<ParamObject> object = info.createParamObject();
    fillSample(info, *object);
    const std::unique_ptr<ParamObject> original = object->cloneObj();
    const MixedPacker packer;
    for (auto _ : state) {
        SendStream output;
        for (int i = 0; i < kMessages; ++i) {
            packer.buildAndSend(0, output, *object);
        }
        RecvStream input(output, -1);
        for (int i = 0; i < kMessages; ++i) {
            packer.receiveAndExtract(input, *object);
        }
    }
    if (*object != *original) {
        state.SkipWithError("the object did not read back as it was written");
    }
    state.SetItemsProcessed(state.iterations() * kMessages * kFieldsPerMessage);
}

// The split of the round trip: the same messages only built (each run into a new stream,
// as above), and only read back from a copy of what was built (the copy made untimed).
void PackedMessages_BuildPart(benchmark::State& state) {
    const MixedClass info;
    std::unique_ptr<ParamObject> object = info.createParamObject();
    fillSample(info, *object);
    const MixedPacker packer;
    for (auto _ : state) {
        SendStream output;
        for (int i = 0; i < kMessages; ++i) {
            packer.buildAndSend(0, output, *object);
        }
        benchmark::DoNotOptimize(output.getRawDataPtr());
    }
    state.SetItemsProcessed(state.iterations() * kMessages * kFieldsPerMessage);
}

void PackedMessages_ReceivePart(benchmark::State& state) {
    const MixedClass info;
    std::unique_ptr<ParamObject> object = info.createParamObject();
    fillSample(info, *object);
    const std::unique_ptr<ParamObject> original = object->cloneObj();
    const MixedPacker packer;
    SendStream output;
    for (int i = 0; i < kMessages; ++i) {
        packer.buildAndSend(0, output, *object);
    }
    for (auto _ : state) {
        state.PauseTiming();
        RecvStream input(output, -1);
        state.ResumeTiming();
        for (int i = 0; i < kMessages; ++i) {
            packer.receiveAndExtract(input, *object);
        }
    }
    if (*object != *original) {
        state.SkipWithError("the object did not read back as it was written");
    }
    state.SetItemsProcessed(state.iterations() * kMessages * kFieldsPerMessage);
}

using handwritten::PlainMessage;
using handwritten::get;
using handwritten::put;

void encode(const PlainMessage& message, std::vector<std::uint8_t>& out) {
    for (const std::uint16_t count : message.counts) {
        put(out, count);
    }
    for (const std::int32_t level : message.levels) {
        put(out, static_cast<std::uint32_t>(level));
    }
    std::uint8_t flags = 0;
    for (std::size_t i = 0; i < message.flags.size(); ++i) {
        flags |= static_cast<std::uint8_t>(message.flags[i] ? 1U << i : 0U);
    }
    put(out, flags);
    for (const double value : message.values) {
        put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * kFixedScale))));
    }
    for (const std::string& name : message.names) {
        const std::size_t start = out.size();
        out.insert(out.end(), name.begin(), name.end());
        out.resize(start + kTextBytes, 0);
    }
}

void decode(const std::uint8_t*& at, PlainMessage& message) {
    for (std::uint16_t& count : message.counts) {
        count = get<std::uint16_t>(at);
    }
    for (std::int32_t& level : message.levels) {
        level = static_cast<std::int32_t>(get<std::uint32_t>(at));
    }
    const auto flags = get<std::uint8_t>(at);
    for (std::size_t i = 0; i < message.flags.size(); ++i) {
        message.flags[i] = (flags & (1U << i)) != 0;
    }
    for (double& value : message.values) {
        value = static_cast<std::int16_t>(get<std::uint16_t>(at)) / static_cast<double>(kFixedScale);
    }
    for (std::string& name : message.names) {
        name.assign(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), kTextBytes));
        at += kTextBytes;
    }
}

void HandWrittenMessages_Anchor(benchmark::State& state) {
    PlainMessage message;
    handwritten::fillSample(message);
    for (auto _ : state) {
        std::vector<std::uint8_t> output;
        for (int i = 0; i < kMessages; ++i) {
            encode(message, output);
        }
        const std::uint8_t* at = output.data();
        for (int i = 0; i < kMessages; ++i) {
            decode(at, message);
        }
        benchmark::DoNotOptimize(&message);
    }
    state.SetItemsProcessed(state.iterations() * kMessages * kFieldsPerMessage);
}

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double packed = reporter.seconds("PackedMessages");
    const double anchor = reporter.seconds("HandWrittenMessages_Anchor");
    if (packed > 0 && anchor > 0) {
        std::printf("\n%d messages of %d mixed fields through a packer and back: packer %.1f ms, by hand %.1f ms, "
                    "ratio %.2f (goal: within 10)\n",
                    kMessages, kFieldsPerMessage, packed * 1e3, anchor * 1e3, packed / anchor);
    }
    const double built = reporter.seconds("PackedMessages_BuildPart");
    const double received = reporter.seconds("PackedMessages_ReceivePart");
    if (built > 0 && received > 0) {
        std::printf("split: building %.1f ms, reading back %.1f ms (without copying the bytes into the reader)\n",
                    built * 1e3, received * 1e3);
    }
}

}  // namespace

BENCHMARK(PackedMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(HandWrittenMessages_Anchor)->Unit(benchmark::kMillisecond);
BENCHMARK(PackedMessages_BuildPart)->Unit(benchmark::kMillisecond);
BENCHMARK(PackedMessages_ReceivePart)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatio); }
