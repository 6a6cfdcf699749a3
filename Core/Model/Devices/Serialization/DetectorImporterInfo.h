#pragma once

// Describes how to import one detector model from a design-tool project: each model's
// importer library derives one and registers it by name in the DetectorImporterRegistry,
// which owns it. The operation that makes the model's importer is added by the importer
// itself; the registry needs only the polymorphic destruction.
class DetectorImporterInfo {
public:
    virtual ~DetectorImporterInfo() = default;

protected:
    DetectorImporterInfo() = default;
    DetectorImporterInfo(const DetectorImporterInfo&) = default;
    DetectorImporterInfo& operator=(const DetectorImporterInfo&) = default;
};
