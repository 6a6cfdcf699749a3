// Primitive device fields: 1,000 messages of 40 mixed fields (16 UINT16, 8 INT32, 8 bool,
// 4 VFIXED3, 4 CHAR21) written from parameters through the serializers that the registry
// names and read back into them, as a message packer does field by field. Anchor: a
// hand-written encoder and decoder of the same values in a plain struct, so the ratio is
// what the parameters, their kind tests and range checks and the streams cost.
#include "BenchmarkReport.h"
#include "HandWrittenMessage.h"
#include "Core/Model/Devices/Serialization/PrimitiveSerializerRegistry.h"
#include "Core/Model/Devices/Serialization/TextSerializers.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 1000;
constexpr int kFieldsPerMessage = 40;
constexpr std::size_t kTextBytes = 21;

struct Field {
    const PrimitiveSerializer* serializer;
    std::unique_ptr<VParam> param;
};

// One message's fields, each with the parameter it moves.
class Message {
public:
    explicit Message(const CharArraySerializer& text) {
        const PrimitiveSerializerRegistry& registry = PrimitiveSerializerRegistry::getReference();
        for (int i = 0; i < 16; ++i) {
            add(registry.getSerializer(u"UINT16"),
                std::make_unique<IntegerParam>(IntegerParam::getUnassociatedIntegerParamInfo(), i * 4000));
        }
        for (int i = 0; i < 8; ++i) {
            add(registry.getSerializer(u"INT32"),
                std::make_unique<IntegerParam>(IntegerParam::getUnassociatedIntegerParamInfo(), -i * 123457));
        }
        for (int i = 0; i < 8; ++i) {
            add(registry.getSerializer(u"bool"),
                std::make_unique<BoolParam>(BoolParam::getUnassociatedBoolParamInfo(), i % 3 == 0));
        }
        for (int i = 0; i < 4; ++i) {
            add(registry.getSerializer(u"VFIXED3"),
                std::make_unique<DoubleParam>(DoubleParam::getUnassociatedDoubleParamInfo(), 1.25 * i - 3.5));
        }
        for (int i = 0; i < 4; ++i) {
            add(&text, std::make_unique<StringParam>(StringParam::getUnassociatedStringParamInfo(),
                                                     (u"Detector " + std::u16string(1, u'A' + i)).c_str(), 0));
        }
    }

    bool write(SendStream& stream) const {
        for (const Field& field : m_fields) {
            if (!field.serializer->serializeParam(stream, *field.param, false)) {
                return false;
            }
        }
        return true;
    }

    bool read(RecvStream& stream) {
        for (Field& field : m_fields) {
            if (!field.serializer->deserializeParam(stream, *field.param)) {
                return false;
            }
        }
        return true;
    }

private:
    void add(const PrimitiveSerializer* serializer, std::unique_ptr<VParam> param) {
        m_fields.push_back(Field{serializer, std::move(param)});
    }

    std::vector<Field> m_fields;
};

void SerializedFields(benchmark::State& state) {
    const CharArraySerializer text(kTextBytes);
    std::vector<Message> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        messages.emplace_back(text);
    }
    for (auto _ : state) {
        SendStream output;
        for (const Message& message : messages) {
            if (!message.write(output)) {
                state.SkipWithError("a field was refused");
                return;
            }
        }
        RecvStream input(output, -1);
        for (Message& message : messages) {
            if (!message.read(input)) {
                state.SkipWithError("a field did not read");
                return;
            }
        }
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
    for (const bool flag : message.flags) {
        put(out, static_cast<std::uint8_t>(flag ? 1 : 0));
    }
    for (const double value : message.values) {
        put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 1000))));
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
    for (bool& flag : message.flags) {
        flag = get<std::uint8_t>(at) != 0;
    }
    for (double& value : message.values) {
        value = static_cast<std::int16_t>(get<std::uint16_t>(at)) / 1000.0;
    }
    for (std::string& name : message.names) {
        name.assign(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), kTextBytes));
        at += kTextBytes;
    }
}

void HandWrittenFields_Anchor(benchmark::State& state) {
    std::vector<PlainMessage> messages(kMessages);
    for (PlainMessage& message : messages) {
        handwritten::fillSample(message);
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> output;
        for (const PlainMessage& message : messages) {
            encode(message, output);
        }
        const std::uint8_t* at = output.data();
        for (PlainMessage& message : messages) {
            decode(at, message);
        }
        benchmark::DoNotOptimize(messages.data());
    }
    state.SetItemsProcessed(state.iterations() * kMessages * kFieldsPerMessage);
}

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double serialized = reporter.seconds("SerializedFields");
    const double anchor = reporter.seconds("HandWrittenFields_Anchor");
    if (serialized > 0 && anchor > 0) {
        std::printf("\n%d messages of %d primitive fields written and read: serializers %.1f us, by hand %.1f us, "
                    "ratio %.2f\n",
                    kMessages, kFieldsPerMessage, serialized * 1e6, anchor * 1e6, serialized / anchor);
    }
}

}  // namespace

BENCHMARK(SerializedFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenFields_Anchor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatio); }
