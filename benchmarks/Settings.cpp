// Loading and saving a settings tree of 1,000 values spread over "settings.config" and
// "pcSpecificSettings.config", against parsing and writing the same XML bytes alone.

#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLWriter.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int GroupsPerFile = 5;
constexpr int SettingsPerGroup = 100;
constexpr std::uint16_t PcSpecificGroup = 42015;

// The bench never waits for the save timer: it saves at once.
class InstantTimerService : public RelativeTimerService {
public:
    int start(TimerListener& /*listener*/, std::int64_t /*milliseconds*/) override { return ++m_id; }
    void stop(int /*timerId*/) override {}

private:
    int m_id = 0;
};

struct BenchFolders {
    BenchFolders() {
        char pattern[] = "/tmp/orv-settings-bench-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        root = made != nullptr ? fs::path(made) : fs::temp_directory_path() / "orv-settings-bench";
        fs::create_directories(root / "common");
        fs::create_directories(root / "app");
    }
    ~BenchFolders() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    InternationalString folder(const char* name) const { return InternationalString::fromUtf8((root / name).string()) + u"/"; }

    fs::path root;
};

const BenchFolders& folders() {
    static const BenchFolders instance;
    return instance;
}

// The program's tree: five groups in the program's "settings.config" and five below the
// per-computer group, in the common "pcSpecificSettings.config"; 100 integers each.
std::unique_ptr<AppSettingsTree> makeTree() {
    auto tree = std::make_unique<AppSettingsTree>(std::make_shared<InstantTimerService>());
    auto provider = std::make_unique<AppSettingsXMLProvider>();
    provider->setPath(AppSettings::AppSpecificScope, folders().folder("app").c_str());
    provider->setPath(AppSettings::CommonScope, folders().folder("common").c_str());
    provider->setBranchSpecificPath(u"settings.config");
    provider->setBranchSpecificPath(VParamKey(PcSpecificGroup), u"pcSpecificSettings.config");
    tree->addSettingsProvider(std::move(provider));
    tree->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"PCSpecificSettings", PcSpecificGroup),
                        AppSettings::CommonScope);
    for (int g = 0; g < 2 * GroupsPerFile; ++g) {
        const auto groupId = static_cast<std::uint16_t>(1000 + g);
        const InternationalString name = InternationalString::fromAscii("Group" + std::to_string(g));
        auto group = std::make_unique<AppSettingsObjectClassInfo>(name, groupId);
        const bool perComputer = g >= GroupsPerFile;
        const VParamKey groupKey = perComputer ? VParamKey{PcSpecificGroup, groupId} : VParamKey(groupId);
        if (perComputer) {
            tree->addChildAppSetting(std::move(group), VParamKey(PcSpecificGroup), 0);
        } else {
            tree->addAppSetting(std::move(group), 0);
        }
        for (int s = 0; s < SettingsPerGroup; ++s) {
            const auto id = static_cast<std::uint16_t>(s + 1);
            const InternationalString settingName = InternationalString::fromAscii("Setting" + std::to_string(s));
            tree->addChildAppSetting(std::make_unique<IntegerParamInfo>(id, 0, 0, -1, settingName.c_str(), false, false,
                                                                        -1000000, 1000000),
                                     groupKey, 0);
        }
    }
    return tree;
}

VParamKey settingKey(int group, int setting) {
    const auto groupId = static_cast<std::uint16_t>(1000 + group);
    const auto id = static_cast<std::uint16_t>(setting + 1);
    return group >= GroupsPerFile ? VParamKey{PcSpecificGroup, groupId, id} : VParamKey{groupId, id};
}

// Writes the files once, with every value set.
void prepareFiles() {
    auto tree = makeTree();
    for (int g = 0; g < 2 * GroupsPerFile; ++g) {
        for (int s = 0; s < SettingsPerGroup; ++s) {
            tree->setIntegerSetting(settingKey(g, s), g * 1000 + s);
        }
    }
    tree->saveSettingChanges();
}

void BM_SettingsTreeLoadAndSave(benchmark::State& state) {
    prepareFiles();
    int round = 0;
    for (auto _ : state) {
        auto tree = makeTree();
        std::int64_t sum = 0;
        for (int g = 0; g < 2 * GroupsPerFile; ++g) {
            for (int s = 0; s < SettingsPerGroup; ++s) {
                sum += tree->getIntegerSetting(settingKey(g, s));
            }
        }
        benchmark::DoNotOptimize(sum);
        // One change in each file, then both files are written.
        tree->setIntegerSetting(settingKey(0, 0), ++round);
        tree->setIntegerSetting(settingKey(GroupsPerFile, 0), round);
        tree->saveSettingChanges();
    }
}

void BM_AnchorParseAndWriteSameBytes(benchmark::State& state) {
    prepareFiles();
    const fs::path files[] = {folders().root / "app" / "settings.config",
                              folders().root / "common" / "pcSpecificSettings.config"};
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            std::unique_ptr<XMLNode> tree = XMLParser::parse(bytes[i]);
            const InternationalString path = InternationalString::fromUtf8(files[i].string() + ".anchor");
            benchmark::DoNotOptimize(XMLWriter::write(tree.get(), path.c_str(), true, true));
        }
    }
}

BENCHMARK(BM_SettingsTreeLoadAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorParseAndWriteSameBytes)->Unit(benchmark::kMillisecond);

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double treeSeconds = reporter.seconds("BM_SettingsTreeLoadAndSave");
    const double anchorSeconds = reporter.seconds("BM_AnchorParseAndWriteSameBytes");
    std::printf("\nSettings tree of %d values in two files: load + save %.3f ms, parse + write of the same bytes %.3f ms, "
                "ratio %.2f\n",
                2 * GroupsPerFile * SettingsPerGroup, treeSeconds * 1e3, anchorSeconds * 1e3,
                orv::bench::ratio(treeSeconds, anchorSeconds));
}

}  // namespace

int main(int argc, char** argv) {
    const int result = orv::bench::runAndReport(argc, argv, printRatio);
    SingletonManager::cleanup();
    return result;
}
