// Design-tool project files: the input is an XML document; every "detectorinstallation"
// element in it is imported as a detector (DetectorImporter) into a small catalogue with
// one detector class, once with a units converter and once without.
//
// Besides the sanitizers it checks the importer's promises: a detector is always made,
// its derived thresholds stay within their parameters' limits whatever the project says,
// and exactly the pipes the installation lists (at most four) are marked in use.
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Core/Model/Devices/Serialization/DetectorImporter.h"
#include "Utils/Model/Units/UnitsConverter.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLParser.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using orv::fuzz::require;

constexpr std::uint16_t kDetectorType = 300;
constexpr double kThresholdLimit = 9.0;

// A detector with the importer's thresholds (0 to 9) and its four pipes.
class ImportedDetectorClass : public CatalogueTestClass {
public:
    ImportedDetectorClass() : CatalogueTestClass(kDetectorType, u"Detector") {
        root();
        for (int param : {522, 523, 524, 525, 1015, 1016, 1017, 1018}) {
            appendParameter(std::make_unique<DoubleParamInfo>(static_cast<std::uint16_t>(param), 0.0, 0, 0, nullptr,
                                                              false, false, 0.0, kThresholdLimit));
        }
        for (int pipe = 0; pipe < 4; ++pipe) {
            appendParameter(std::make_unique<BoolParamInfo>(static_cast<std::uint16_t>(1608 + pipe), true, 0, 0,
                                                            nullptr, false, false));
        }
    }
};

class FuzzedImporter : public DetectorImporter {
public:
    using DetectorImporter::DetectorImporter;
    int getDeviceId() const override { return kDetectorType; }

protected:
    void setupDevice() override {
        setParameter(1001, getName());
        setupSmokeThresholds();
        setPipesInUse();
    }
};

void buildCatalogueOnce() {
    static const bool built = [] {
        auto* catalogue = new DeviceInfoManager();  // owned by the single instance
        DeviceInfoManager::replace(catalogue);
        DeviceInfoManager::ClassInfoManagerList families;
        families.push_back(std::make_unique<CatalogueTestFamily>(
            u"Detectors", 300, 399,
            [](ClassInfoManager::ClassInfoList& infos) { infos.push_back(std::make_unique<ImportedDetectorClass>()); }));
        catalogue->buildCatalogue(std::move(families));
        return true;
    }();
    (void)built;
}

int pipesListed(const XMLNode& installation) {
    int pipes = 0;
    for (int i = 0; i < installation.getChildCount(); ++i) {
        const XMLNode* child = installation.getChildNodeAt(i);
        pipes += child != nullptr && child->getNameStr() == u"pipe" ? 1 : 0;
    }
    return pipes;
}

void importAndCheck(const XMLNode& installation, const UnitsFormatter& formatter) {
    FuzzedImporter importer(&installation, formatter);
    const std::unique_ptr<FireSystemElement> detector = importer.createElement();
    require(detector != nullptr, "an installation made no detector");
    for (int param : {522, 523, 524, 525, 1015, 1016, 1017, 1018}) {
        const double value =
            dynamic_cast<const DoubleParam&>(*detector->getParam(static_cast<std::uint16_t>(param))).getValue();
        require(value >= 0.0 && value <= kThresholdLimit, "a derived threshold left its parameter's limits");
    }
    const int pipes = pipesListed(installation);
    if (pipes != 4) {
        for (int pipe = 0; pipe < 4; ++pipe) {
            const bool inUse =
                dynamic_cast<const BoolParam&>(*detector->getParam(static_cast<std::uint16_t>(1608 + pipe))).getValue();
            require(inUse == (pipe < std::min(pipes, 4)), "the pipes in use differ from the pipes listed");
        }
    }
}

// Every installation in the document, found without recursion (a document may nest up to
// the parser's depth limit).
void importAll(const XMLNode& root, const UnitsFormatter& converting, const UnitsFormatter& plain) {
    std::vector<const XMLNode*> pending{&root};
    while (!pending.empty()) {
        const XMLNode* node = pending.back();
        pending.pop_back();
        if (node->getNameStr() == u"detectorinstallation" && node->getParent() != nullptr) {
            importAndCheck(*node, converting);
            importAndCheck(*node, plain);
        }
        for (int i = 0; i < node->getChildCount(); ++i) {
            if (const XMLNode* child = node->getChildNodeAt(i)) {
                pending.push_back(child);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    buildCatalogueOnce();
    XMLParseError error;
    const std::unique_ptr<XMLNode> root = XMLParser::parse(data, size, &error);
    if (root == nullptr) {
        return 0;
    }
    static const ImperialLinearObscurationConverter perFoot;
    static const UnitsFormatter converting{2, 0, &perFoot};
    static const UnitsFormatter plain{2, 0, nullptr};
    importAll(*root, converting, plain);
    return 0;
}
