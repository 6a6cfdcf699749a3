// Parameter objects against plain containers doing the same work, measured in one run:
//   - clone and getDifferences of 10,000 objects of a 300-parameter class, against a deep
//     copy and an element-wise comparison of 10,000 vectors of 300 boxed integers;
//   - 1 M three-level getParam lookups, against std::unordered_map lookups of the same keys;
//   - the XML reader on one object with 1,000 and with 10,000 children (linear: at most 12
//     times for 10 times the children);
//   - writing an object as XML text straight into one buffer, and through the element tree and
//     XMLWriter, against fwrite of the same bytes (both give exactly those bytes: checked).
// The ratios are printed at the end.

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLDeserializer.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLTextWriter.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/XML/XMLFileWalker.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLWriter.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

class BenchObject : public ParamObject {
public:
    explicit BenchObject(const ObjectClassInfo& info) : ParamObject(info) {}
    BenchObject(const BenchObject&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<BenchObject>(*this); }
};

class BenchClass : public ObjectClassInfo {
public:
    BenchClass(std::uint16_t id, const char16_t* name)
        : ObjectClassInfo(InternationalString(name), id, VersionType(), VersionType()), m_name(name) {}
    const char16_t* getSerializationName() const override { return m_name; }
    std::unique_ptr<ParamObject> createParamObject() const override { return std::make_unique<BenchObject>(*this); }
    using ObjectClassInfo::appendParameter;

private:
    const char16_t* m_name;
};

std::unique_ptr<IntegerParamInfo> intInfo(std::uint16_t id, const char16_t* name = nullptr) {
    return std::make_unique<IntegerParamInfo>(id, 0, 0, 0, name, 0u, -1000000000, 1000000000);
}

constexpr int kObjects = 10000;
constexpr int kParams = 300;

const BenchClass& wideClass() {
    static const BenchClass* schema = [] {
        auto* s = new BenchClass(1, u"Wide");
        for (int id = 1; id <= kParams; ++id) {
            s->appendParameter(intInfo(static_cast<std::uint16_t>(id + 1)));
        }
        s->setup();
        return s;
    }();
    return *schema;
}

const std::vector<std::unique_ptr<ParamObject>>& wideObjects() {
    static const auto objects = [] {
        std::vector<std::unique_ptr<ParamObject>> list;
        for (int i = 0; i < kObjects; ++i) {
            list.push_back(wideClass().createParamObject());
            dynamic_cast<IntegerParam&>(*list.back()->getEditableParam(static_cast<std::uint16_t>(i % kParams + 2)))
                .setValue(i, false);
        }
        return list;
    }();
    return objects;
}

struct Boxed {
    const void* info;
    int value;
};
using BoxedObject = std::vector<std::unique_ptr<Boxed>>;

const std::vector<BoxedObject>& boxedObjects() {
    static const auto objects = [] {
        std::vector<BoxedObject> list(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            for (int p = 0; p < kParams; ++p) {
                list[i].push_back(std::make_unique<Boxed>(Boxed{nullptr, p == i % kParams ? i : 0}));
            }
        }
        return list;
    }();
    return objects;
}

void Clone(benchmark::State& state) {
    const auto& objects = wideObjects();
    for (auto _ : state) {
        for (const auto& object : objects) {
            benchmark::DoNotOptimize(object->cloneObj());
        }
    }
}

void Clone_Anchor(benchmark::State& state) {
    const auto& objects = boxedObjects();
    for (auto _ : state) {
        for (const BoxedObject& object : objects) {
            BoxedObject copy;
            copy.reserve(object.size());
            for (const auto& boxed : object) {
                copy.push_back(std::make_unique<Boxed>(*boxed));
            }
            benchmark::DoNotOptimize(copy);
        }
    }
}

void Differences(benchmark::State& state) {
    const auto& objects = wideObjects();
    for (auto _ : state) {
        for (std::size_t i = 1; i < objects.size(); ++i) {
            benchmark::DoNotOptimize(objects[i]->getDifferences(*objects[i - 1]));
        }
    }
}

void Differences_Anchor(benchmark::State& state) {
    const auto& objects = boxedObjects();
    for (auto _ : state) {
        for (std::size_t i = 1; i < objects.size(); ++i) {
            std::vector<std::uint16_t> keys;
            for (std::size_t p = 0; p < objects[i].size(); ++p) {
                if (objects[i][p]->value != objects[i - 1][p]->value) {
                    keys.push_back(static_cast<std::uint16_t>(p));
                }
            }
            benchmark::DoNotOptimize(keys);
        }
    }
}

// Three levels: object 500 holds objects 600.. which hold objects 700.. which hold ints.
constexpr int kFanOut = 8;
constexpr int kLookups = 1000000;

struct DeepTree {
    DeepTree() : outer(500, u"Outer") {
        for (int m = 0; m < kFanOut; ++m) {
            // Each middle class is its own schema with the same children.
            auto middle = std::make_unique<BenchClass>(static_cast<std::uint16_t>(600 + m), u"Middle");
            for (int i = 0; i < kFanOut; ++i) {
                auto innerClass = std::make_unique<BenchClass>(static_cast<std::uint16_t>(700 + i), u"Inner");
                for (int p = 1; p <= kFanOut; ++p) {
                    innerClass->appendParameter(intInfo(static_cast<std::uint16_t>(p)));
                }
                middle->appendParameter(std::move(innerClass));
            }
            outer.appendParameter(std::move(middle));
        }
        outer.setup();
        object = outer.createParamObject();
        for (int a = 0; a < kFanOut; ++a) {
            for (int b = 0; b < kFanOut; ++b) {
                for (int c = 1; c <= kFanOut; ++c) {
                    VParamKey key{static_cast<std::uint16_t>(600 + a), static_cast<std::uint16_t>(700 + b),
                                  static_cast<std::uint16_t>(c)};
                    const AbstractParam* param = object->getParam(key);
                    keys.push_back(VParamKey{static_cast<std::uint16_t>(600 + a), static_cast<std::uint16_t>(700 + b),
                                             static_cast<std::uint16_t>(c)});
                    map.emplace(packed(600 + a, 700 + b, c), param);
                }
            }
        }
    }
    static std::uint64_t packed(int a, int b, int c) {
        return (static_cast<std::uint64_t>(a) << 32) | (static_cast<std::uint64_t>(b) << 16) | static_cast<std::uint64_t>(c);
    }
    BenchClass outer;
    std::unique_ptr<ParamObject> object;
    std::vector<VParamKey> keys;
    std::unordered_map<std::uint64_t, const AbstractParam*> map;
};

const DeepTree& deepTree() {
    static const DeepTree* tree = new DeepTree();
    return *tree;
}

void KeyLookup(benchmark::State& state) {
    const DeepTree& tree = deepTree();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            VParamKey key(tree.keys[static_cast<std::size_t>(i) % tree.keys.size()]);
            benchmark::DoNotOptimize(tree.object->getParam(key));
        }
    }
}

void KeyLookup_Anchor(benchmark::State& state) {
    const DeepTree& tree = deepTree();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            const VParamKey& key = tree.keys[static_cast<std::size_t>(i) % tree.keys.size()];
            const auto it = tree.map.find(DeepTree::packed(key.getIdAtLevel(0), key.getIdAtLevel(1), key.getIdAtLevel(2)));
            benchmark::DoNotOptimize(it->second);
        }
    }
}

// A holder (class 7) of an array of Channel objects (class 9, one integer each).
struct ArrayDocument {
    explicit ArrayDocument(int children) : holder(7, u"Holder") {
        auto channel = std::make_unique<BenchClass>(9, u"Channel");
        channel->appendParameter(intInfo(1, u"Number"));
        holder.appendParameter(std::make_unique<ArrayParamInfo>(std::move(channel), 0, 0, children));
        holder.setup();
        auto object = holder.createParamObject();
        auto& array = dynamic_cast<ArrayParam&>(*object->getEditableParam(9));
        for (int i = 0; i < children; ++i) {
            auto& element = dynamic_cast<ParamObject&>(*array.add());
            dynamic_cast<IntegerParam&>(*element.getEditableParam(1)).setValue(i, false);
        }
        root = std::make_unique<XMLNode>(u"Root");
        root->addChildNode(ParamObjectXMLSerializer().serializeParamObject(*object));
        XMLWriter::write(root.get(), bytes, true, true);
        source = std::move(object);
    }
    BenchClass holder;
    std::unique_ptr<ParamObject> source;
    std::unique_ptr<XMLNode> root;
    std::vector<std::uint8_t> bytes;
};

const ArrayDocument& arrayDocument(int children) {
    static std::map<int, std::unique_ptr<ArrayDocument>> documents;
    auto& document = documents[children];
    if (!document) {
        document = std::make_unique<ArrayDocument>(children);
    }
    return *document;
}

void ReadChildren(benchmark::State& state) {
    const ArrayDocument& document = arrayDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ParamObjectXMLDeserializer reader({&document.holder});
        XMLFileWalker::walkNode(*document.root, reader);
        benchmark::DoNotOptimize(reader.getObjects(document.holder));
    }
}

void WriteXML(benchmark::State& state) {
    const ArrayDocument& document = arrayDocument(10000);
    const XMLNode root(u"Root");
    const std::vector<const AbstractParam*> topLevel{document.source.get()};
    std::string text;
    ParamObjectXMLTextWriter::writeDocument(root, topLevel, text, true, true);
    if (text.size() != document.bytes.size() || !std::equal(text.begin(), text.end(), document.bytes.begin())) {
        std::fprintf(stderr, "the text writer's bytes differ from XMLWriter's\n");
        std::abort();
    }
    for (auto _ : state) {
        text.clear();
        ParamObjectXMLTextWriter::writeDocument(root, topLevel, text, true, true);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void WriteXML_Nodes(benchmark::State& state) {
    const ArrayDocument& document = arrayDocument(10000);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        XMLNode root(u"Root");
        root.addChildNode(ParamObjectXMLSerializer().serializeParamObject(*document.source));
        bytes.clear();
        XMLWriter::write(&root, bytes, true, true);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// The floor of any writer: walking the array and asking the schema for each value's text.
void ValueTexts(benchmark::State& state) {
    const ArrayDocument& document = arrayDocument(10000);
    const auto& array = dynamic_cast<const ArrayParam&>(*document.source->getParam(9));
    for (auto _ : state) {
        std::size_t length = 0;
        for (const ArrayParam::Element& element : array) {
            const auto& channel = static_cast<const ParamObject&>(*element);
            const auto& number = static_cast<const VParam&>(*channel.getParamList()->front());
            length += channel.getObjClassInfo().serializeParamAsString(number).size();
        }
        benchmark::DoNotOptimize(length);
    }
}

// The writer's own share: the element tree alone, without the text of the document.
void BuildElements(benchmark::State& state) {
    const ArrayDocument& document = arrayDocument(10000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParamObjectXMLSerializer().serializeParamObject(*document.source));
    }
}

void WriteXML_Anchor(benchmark::State& state) {
    const ArrayDocument& document = arrayDocument(10000);
    FILE* file = std::tmpfile();
    for (auto _ : state) {
        std::rewind(file);
        std::fwrite(document.bytes.data(), 1, document.bytes.size(), file);
        std::fflush(file);
    }
    std::fclose(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.bytes.size()));
}

// Prints the ratios of the runs the reporter kept.
void printRatios(const orv::bench::RecordingReporter& reporter) {
    const auto printRatio = [&reporter](const char* what, const std::string& measured,
                                        const std::string& anchor) {
        const double m = reporter.nanoseconds(measured);
        const double a = reporter.nanoseconds(anchor);
        if (m > 0 && a > 0) {
            std::printf("%-56s %10.3f (%.0f ns / %.0f ns)\n", what, m / a, m, a);
        }
    };
    std::printf("\n");
    printRatio("clone of 10,000 objects / boxed deep copy", "Clone", "Clone_Anchor");
    printRatio("getDifferences / element-wise comparison", "Differences", "Differences_Anchor");
    printRatio("three-level getParam / unordered_map lookup", "KeyLookup", "KeyLookup_Anchor");
    printRatio("reader 10,000 children / 1,000 children", "ReadChildren/10000", "ReadChildren/1000");
    printRatio("XML writing (text writer) / fwrite of the same bytes", "WriteXML", "WriteXML_Anchor");
    printRatio("XML writing (element tree + XMLWriter) / fwrite", "WriteXML_Nodes", "WriteXML_Anchor");
    printRatio("  of which the element tree / fwrite", "BuildElements", "WriteXML_Anchor");
    printRatio("value texts alone (floor of any writer) / fwrite", "ValueTexts", "WriteXML_Anchor");
}

}  // namespace

BENCHMARK(Clone)->Unit(benchmark::kMillisecond);
BENCHMARK(Clone_Anchor)->Unit(benchmark::kMillisecond);
BENCHMARK(Differences)->Unit(benchmark::kMillisecond);
BENCHMARK(Differences_Anchor)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyLookup_Anchor)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadChildren)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteXML)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteXML_Nodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildElements)->Unit(benchmark::kMillisecond);
BENCHMARK(ValueTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteXML_Anchor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
