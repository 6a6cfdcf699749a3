#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {

struct ProviderRegistry {
    std::shared_mutex lock;
    std::vector<std::shared_ptr<const StringTableProvider>> providers;  // in registration order
};

ProviderRegistry& registry() {
    // Never destroyed: texts may be loaded while statics are torn down at exit.
    static auto* instance = new ProviderRegistry;
    return *instance;
}

}  // namespace

void registerStringTableProvider(std::shared_ptr<const StringTableProvider> provider) {
    if (provider == nullptr) {
        return;
    }
    ProviderRegistry& r = registry();
    std::unique_lock<std::shared_mutex> guard(r.lock);
    r.providers.push_back(std::move(provider));
}

void unregisterStringTableProvider(const StringTableProvider* provider) {
    ProviderRegistry& r = registry();
    std::unique_lock<std::shared_mutex> guard(r.lock);
    // The last registration of that table goes, so nested registrations unwind in order.
    const auto it = std::find_if(r.providers.rbegin(), r.providers.rend(),
                                 [provider](const auto& entry) { return entry.get() == provider; });
    if (it != r.providers.rend()) {
        r.providers.erase(std::next(it).base());
    }
}

std::optional<InternationalString> findStringResource(std::int32_t id) {
    if (id < 0) {
        return std::nullopt;
    }
    ProviderRegistry& r = registry();
    std::shared_lock<std::shared_mutex> guard(r.lock);
    for (auto it = r.providers.rbegin(); it != r.providers.rend(); ++it) {
        if (auto text = (*it)->findString(static_cast<std::uint32_t>(id))) {
            return text;
        }
    }
    return std::nullopt;
}

InternationalString loadStringFromResourceId(std::int32_t id) {
    return findStringResource(id).value_or(InternationalString());
}

std::optional<InternationalString> MapStringTable::findString(std::uint32_t id) const {
    const auto it = m_strings.find(id);
    if (it == m_strings.end()) {
        return std::nullopt;
    }
    return it->second;
}

ScopedStringTable::ScopedStringTable(std::shared_ptr<const StringTableProvider> provider) : m_provider(std::move(provider)) {
    registerStringTableProvider(m_provider);
}

ScopedStringTable::~ScopedStringTable() {
    unregisterStringTableProvider(m_provider.get());
}

std::shared_ptr<MapStringTable> makeEnglishCoreStringTable() {
    return std::make_shared<MapStringTable>(std::initializer_list<MapStringTable::Entry>{
        {158, u"False"},
        {159, u"Hour"},
        {160, u"Minute"},
        {161, u"Second"},
        {162, u"Major version"},
        {163, u"Minor version"},
        {164, u"Patch"},
        {165, u"Value must be defined"},
        {166, u"%4!s!:  (%1!s!) is not within range [%2!s!, %3!s!]"},
        {167, u"%"},
        {168, u"The length of the current string (%1!s!) is not within range [%2!d!, %3!d!]"},
        {169, u"Invalid value (%s) Allowed values are:"},
        {170, u"Invalid format (%1!s!)"},
        {200, u"Message"},
        {202, u"Location"},
        {203, u"Not yet implemented"},
        {213, u"True"},
        {231, u"F"},
        {232, u"C"},
        {233, u"%/ft"},
        {234, u"%/m"},
        {242, u" - level %d "},
        {255, u"Invalid string ID %d"},
        {302, u"Invalid date: day %1!d! month %2!d! year %3!d!"},
        {303, u"Invalid date: day %1!d! month %2!d!"},
        {319, u"Value (%1!s!) is not within range [%2!s!, %3!s!]"},
        {320, u"Are you sure you want to proceed?"},
        {340, u"On"},
        {341, u"Off"},
        {350, u"Please ensure the following warnings are resolved:\n\n"},
        {379, u"dB/m"},
        {380, u"dB/ft"},
        {400, u"Disabled"},
        {454, u"Alarm"},
        {483, u"Disable"},
        {537, u"None"},
        {547, u"Obscuration"},
        {553, u"Flow Rate"},
        {554, u"L/min"},
        {584, u"Set system date and time"},
        {620, u"Communications error - expected data not received."},
        {621, u"Unknown Event"},
        {650, u"Fire 1"},
        {651, u"Fire 2"},
        {652, u"Action"},
        {653, u"Alert"},
        {725, u"Urgent Fault"},
        {726, u"Minor Fault"},
        {731, u"Diagnostic"},
        {771, u"Gas"},
        {772, u"% v/v"},
        {773, u"% LFL"},
        {774, u"ppm"},
        {775, u"%"},
        {802, u"AL"},
        {804, u"AC"},
        {805, u"Fire 1"},
        {806, u"F1"},
        {807, u"Fire 2"},
        {808, u"F2"},
        {814, u"ppB"},
        {817, u"day(s)"},
        {1020, u"Enable"},
        {1031, u"The following parameters (for device %s) are out of range and will now be set to valid values.\n"},
        {1067, u"Cancelling the changes will leave the device unchanged but will drop the connection.\n"},
        {1068,
         u"Cancelling the changes will leave the device in an invalid state. You must correct these invalid parameters as soon "
         u"as possible.\n"},
        {1069,
         u"The property pages will first be displayed.\n If you accept the changes then the corrected values will be sent to "
         u"the device.\n"},
        {1070, u"Unable to open zip file %s."},
        {1071, u"Unable to find file '%1!s!' in zip file '%2!s!'."},
        {1072, u"Unable to extract file '%1!s!' in zip file '%2!s!'."},
        {1073, u"Unable to create file '%1!s!' in zip file '%2!s!'."},
        {1074, u"Unable to find file '%1!s!."},
        {1075, u"Unable to add file '%1!s!' into zip file '%2!s!'."},
        {1076, u"%1!s! (errorCode = %2!d!)"},
        {1100, u"The following parameters (for device %s) are out of range. Please use ORV to correct them:\n\n"},
        {1217, u"Analytics"},
        {1551, u"Air Flow"},
        {1704, u"All Files"},
        {1760, u"Unable to get string for error %1!d! (fail %2!d!)"},
        {1800, u"Gas High Alarm"},
        {1801, u"Gas Low Alarm"},
        {1804, u"GL"},
        {1805, u"GH"},
        {1808, u"T"},
        {1809, u"RH"},
        {1810, u"Humidity"},
        {1811, u"High Temperature Alarm"},
        {1812, u"Low Temperature Alarm"},
        {1813, u"High Humidity Alarm"},
        {1814, u"Low Humidity Alarm"},
        {1820, u"Analytics Notify"},
        {1827, u"Signature Level"},
        {1829, u"Smoke Level"},
        {1832, u"Address Notify"},
        {1833, u"Addressability"},
        {1842, u"STA Pressure"},
        {1844, u"m"},
        {1845, u"ft"},
        {1846, u"Tube Length"},
        {1850, u"kPa"},
        {1860, u"%/m*Hr"},
        {1861, u"V"},
        {1862, u"mA"},
        {13503, u"Temperature"},
        {22072, u"%RH"},
        {32030, u"NAC Output"},
        {32031, u"Contact Output"},
        {32050, u"System"},
        {32504, u"Units"},
        {32523, u"Walk Test"},
        {33005, u"%/ft, Fahrenheit"},
        {33006, u"%/m, Celsius"},
        {33518, u"User device %d"},
        {33626, u"Mismatched Devices"},
        {33638, u"Unable to create directory %1!s!.\n\n%2!s!"},
        {33639, u"Unable to copy file %1!s! to %2!s!.\n\n%3!s!"},
        {33654, u"Error code %d returned."},
        {33828, u"Supervisory"},
        {33829, u"Trouble"},
        {34038, u"Unable to open file %s"},
        {35105, u"Fire Alarm"},
        {35106, u"FA"},
        {35172, u"Trouble"},
        {35173, u"TR"},
        {35174, u"Supervisory"},
        {35175, u"SU"},
        {35193, u"Supervisory 1"},
        {35194, u"SU1"},
        {35195, u"Supervisory 2"},
        {35196, u"SU2"},
        {35197, u"Notify"},
        {35199, u"Pre Alarm"},
        {35200, u"Suppression Control"},
        {35218, u"Zone Control"},
        {35233, u"Warning"},
        {35234, u"User"},
        {35235, u"Advisory"},
        {35236, u"Value change"},
        {35243, u"System Mode"},
        {35244, u"Non-supervisory alarm"},
        {35320, u"  "},
        {36001, u"Supervisory"},
        {36002, u"Supervisory 1"},
        {36003, u"Supervisory 2"},
        {40100, u"Analog Sensor"},
        {40101, u"Input Switch"},
        {40103, u"Suppression Output"},
        {40104, u"CO2 Suppression Output"},
        {44078, u"Non-Fire Alarm"},
        {45078, u"Scan"},
    });
}
