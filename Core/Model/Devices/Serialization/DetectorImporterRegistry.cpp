#include "Core/Model/Devices/Serialization/DetectorImporterRegistry.h"

#include "Core/Model/Devices/Serialization/DetectorImporterInfo.h"
#include "Utils/Model/Base/VAssert.h"

DetectorImporterRegistry::DetectorImporterRegistry() = default;

DetectorImporterRegistry::~DetectorImporterRegistry() = default;

void DetectorImporterRegistry::addImporter(std::u16string_view name,
                                           std::unique_ptr<DetectorImporterInfo> info) {
    if (info == nullptr) {
        VAssertDoAssertion(u"DetectorImporterRegistry::addImporter", __LINE__, "info != NULL");
        return;
    }
    std::unique_ptr<DetectorImporterInfo>& place = m_importers[std::u16string(name)];
    if (place != nullptr) {
        m_displaced.push_back(std::move(place));
    }
    place = std::move(info);
}

const DetectorImporterInfo* DetectorImporterRegistry::getImporter(std::u16string_view name) const {
    const auto found = m_importers.find(name);
    return found == m_importers.end() ? nullptr : found->second.get();
}
