#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DetectorImporterInfo;

// The detector importer descriptions, by name, that the detector families publish at
// start-up. Names are compared exactly: letter case counts. Filled on the start-up path,
// read afterwards; it takes no locks.
class DetectorImporterRegistry : public VSingleton<DetectorImporterRegistry> {
    friend class VSingleton<DetectorImporterRegistry>;

public:
    using VSingleton<DetectorImporterRegistry>::destroy;
    using VSingleton<DetectorImporterRegistry>::replace;

    DetectorImporterRegistry();
    ~DetectorImporterRegistry() override;

    // Takes the info over and stores it under the name, in place of an info of the same
    // name; the displaced one stays alive until the registry goes, so a pointer handed
    // out before stays valid. A null info is refused and reported.
    void addImporter(std::u16string_view name, std::unique_ptr<DetectorImporterInfo> info);
    // Null for an unknown name.
    const DetectorImporterInfo* getImporter(std::u16string_view name) const;

private:
    std::map<std::u16string, std::unique_ptr<DetectorImporterInfo>, std::less<>> m_importers;
    std::vector<std::unique_ptr<DetectorImporterInfo>> m_displaced;
};
