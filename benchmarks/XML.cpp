// Parsing a 10 MB XML file into a tree, against Expat alone with empty handlers on the
// same file read the same way. Target: the tree within twice Expat's time.

#include "Utils/Model/XML/XMLParser.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// A settings-like document: elements with attributes, short values and nesting.
const std::string& documentPath() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "orv_bench_xml_10mb.xml").string();
        std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                          "<Configuration serialisationVersion=\"1.00.00\">\n";
        for (int i = 0; doc.size() < 10 * 1024 * 1024; ++i) {
            const std::string n = std::to_string(i);
            doc += "\t<Device Name=\"Detector " + n + "\" id=\"" + n + "\" type=\"12\">\n"
                   "\t\t<Param id=\"1\">Alarm level &#x00E9;t&#x00E9; " + n + "\t\t</Param>\n"
                   "\t\t<Param id=\"2\">42\t\t</Param>\n"
                   "\t\t<Zone Enabled=\"On\" number=\"3\"/>\n"
                   "\t</Device>\n";
        }
        doc += "</Configuration>\n";
        std::ofstream(file, std::ios::binary) << doc;
        return file;
    }();
    return path;
}

void BM_ExpatEmptyHandlers(benchmark::State& state) {
    const std::string& path = documentPath();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, [](void*, const char*, const char**) {}, [](void*, const char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const char*, int) {});
        constexpr int kChunk = 64 * 1024;
        for (;;) {
            void* buffer = XML_GetBuffer(parser, kChunk);
            const std::size_t read = std::fread(buffer, 1, kChunk, file);
            const bool last = read < static_cast<std::size_t>(kChunk);
            if (XML_ParseBuffer(parser, static_cast<int>(read), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
                state.SkipWithError("expat failed");
                break;
            }
            if (last) {
                break;
            }
        }
        XML_ParserFree(parser);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_XMLParserTree(benchmark::State& state) {
    const InternationalString path = InternationalString::fromUtf8(documentPath());
    for (auto _ : state) {
        std::unique_ptr<XMLNode> root = XMLParser::parse(path.c_str());
        if (!root) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();  // freeing the tree is not part of reading it
        root.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(documentPath())));
}

void BM_XMLParserTreeAndFree(benchmark::State& state) {
    const InternationalString path = InternationalString::fromUtf8(documentPath());
    for (auto _ : state) {
        std::unique_ptr<XMLNode> root = XMLParser::parse(path.c_str());
        benchmark::DoNotOptimize(root.get());
    }
}

BENCHMARK(BM_ExpatEmptyHandlers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_XMLParserTree)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_XMLParserTreeAndFree)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void printRatioAndRemoveDocument(const orv::bench::RecordingReporter& reporter) {
    const double expat = reporter.seconds("BM_ExpatEmptyHandlers/min_time:2.000");
    if (expat > 0.0) {
        std::printf("Tree / Expat ratio: %.2f (target <= 2.00); with freeing the tree: %.2f\n",
                    reporter.seconds("BM_XMLParserTree/min_time:2.000") / expat,
                    reporter.seconds("BM_XMLParserTreeAndFree/min_time:2.000") / expat);
    }
    std::error_code error;
    std::filesystem::remove(documentPath(), error);
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatioAndRemoveDocument); }
