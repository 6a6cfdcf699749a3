#include "Core/Model/Devices/Serialization/DetectorImporterInfo.h"

#include "Core/Model/Devices/Serialization/DetectorImporter.h"

std::unique_ptr<DetectorImporter> DetectorImporterInfo::createImporter(const XMLNode* /*installation*/,
                                                                       const UnitsFormatter& /*formatter*/) const {
    return nullptr;
}
