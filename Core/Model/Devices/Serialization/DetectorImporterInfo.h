#pragma once

#include <memory>

class DetectorImporter;
class UnitsFormatter;
class XMLNode;

// Describes how to import one detector model from a design-tool project: each model's
// importer library derives one and registers it by name in the DetectorImporterRegistry,
// which owns it.
class DetectorImporterInfo {
public:
    virtual ~DetectorImporterInfo() = default;

    // A new importer of the model for one "detectorinstallation" element; the caller owns
    // it. A description that imports nothing (a placeholder) answers null.
    virtual std::unique_ptr<DetectorImporter> createImporter(const XMLNode* installation,
                                                             const UnitsFormatter& formatter) const;

protected:
    DetectorImporterInfo() = default;
    DetectorImporterInfo(const DetectorImporterInfo&) = default;
    DetectorImporterInfo& operator=(const DetectorImporterInfo&) = default;
};
