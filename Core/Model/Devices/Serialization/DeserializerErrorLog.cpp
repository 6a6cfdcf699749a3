#include "Core/Model/Devices/Serialization/DeserializerErrorLog.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::int32_t UnsupportedVersionsText = 629;  // "... Update %1!s! and try again ..."
constexpr std::int32_t NeedsUpgradeText = 673;         // "%s needs to be upgraded ..."
constexpr std::int32_t OldDevicesLoadedText = 1037;    // "%s has been upgraded. ..."
constexpr std::int32_t ReadErrorsText = 622;

InternationalString productName() {
    return AppModelServices::getProductName();
}

// A table text with the product name put in; the bare text when it does not expand.
InternationalString withProductName(std::int32_t stringId, bool numberedInserts) {
    const InternationalString format = loadStringFromResourceId(stringId);
    const InternationalString name = productName();
    const auto args = makeFormatArgs(name);
    InternationalString out;
    const bool expanded = numberedInserts ? formatInserts(std::u16string_view(format), FormatArgs(args), out)
                                          : formatPrintf(std::u16string_view(format), FormatArgs(args), out);
    return expanded ? out : format;
}

bool isSameDevice(const DeserializerErrorLog::DeviceEntry& a, const DeserializerErrorLog::DeviceEntry& b) {
    return a.typeVer == b.typeVer && a.address.isIdentical(b.address);
}

bool comesBefore(const DeserializerErrorLog::DeviceEntry& a, const DeserializerErrorLog::DeviceEntry& b) {
    if (a.typeVer.getId() != b.typeVer.getId()) {
        return a.typeVer.getId() < b.typeVer.getId();
    }
    if (a.typeVer.getVersion() != b.typeVer.getVersion()) {
        return a.typeVer.getVersion() < b.typeVer.getVersion();
    }
    return a.address < b.address;
}

InternationalString buildDeviceList(const InternationalString& title,
                                    std::vector<DeserializerErrorLog::DeviceEntry> devices) {
    if (devices.empty()) {
        return {};
    }
    if (devices.size() > 1) {
        std::stable_sort(devices.begin(), devices.end(), comesBefore);
        devices.erase(std::unique(devices.begin(), devices.end(), isSameDevice), devices.end());
    }
    DeviceInfoManager& catalogue = DeviceInfoManager::getReference();
    InternationalString text = title;
    text += u"\n";
    for (const auto& device : devices) {
        text += u"  ";
        if (device.address.isEmpty()) {
            text += u"\t";
        } else {
            text += u"(";
            text += AddressParam::stringFromAddressType(device.address, false);
            text += u")\t";
        }
        text += catalogue.getTypeVerString(device.typeVer);
        text += u"\n";
    }
    text += u"\n";
    return text;
}

InternationalString buildReadErrors(const std::vector<DeserializerErrorLog::ReadError>& errors) {
    if (errors.empty()) {
        return {};
    }
    InternationalString text = loadStringFromResourceId(ReadErrorsText);
    text += u"\n";
    for (const auto& error : errors) {
        text += u"\t";
        text += AddressParam::stringFromAddressType(error.address, false);
        text += u"\t";
        text += error.message;
        text += u"\n";
    }
    return text;
}

}  // namespace

void DeserializerErrorLog::addReadError(const AddressType& address, const InternationalString& message) {
    m_readErrors.push_back({address, message});
}

void DeserializerErrorLog::addUpgradeDevice(const TypeVer& typeVer, const AddressType& address) {
    m_upgradeDevices.push_back({typeVer, address});
}

void DeserializerErrorLog::addOldDevice(const TypeVer& typeVer, const AddressType& address) {
    m_oldDevices.push_back({typeVer, address});
}

void DeserializerErrorLog::addUnapprovedDevice(const ElementClassInfo& info) {
    m_unapprovedDevices.push_back(&info);
}

bool DeserializerErrorLog::isEmpty() const {
    return m_readErrors.empty() && areAllDevicesKnown();
}

bool DeserializerErrorLog::areAllDevicesKnown() const {
    return m_upgradeDevices.empty() && m_oldDevices.empty() && m_unapprovedDevices.empty();
}

void DeserializerErrorLog::append(const DeserializerErrorLog& other) {
    m_readErrors.insert(m_readErrors.end(), other.m_readErrors.begin(), other.m_readErrors.end());
    m_upgradeDevices.insert(m_upgradeDevices.end(), other.m_upgradeDevices.begin(), other.m_upgradeDevices.end());
    m_unapprovedDevices.insert(m_unapprovedDevices.end(), other.m_unapprovedDevices.begin(),
                               other.m_unapprovedDevices.end());
}

InternationalString DeserializerErrorLog::buildReportOfNonApprovedDevices(const ClassInfoList& infos) {
    if (infos.empty()) {
        return {};
    }
    InternationalString text = withProductName(UnsupportedVersionsText, true);
    std::set<const ElementClassInfo*> listed;
    for (const ElementClassInfo* info : infos) {
        if (info == nullptr || !listed.insert(info).second) {
            continue;
        }
        text += info->getName();
        text += u"\t";
        text += info->getVersionRangeString();
        text += u"\n";
    }
    text += u"\n";
    return text;
}

InternationalString DeserializerErrorLog::buildReport(std::uint32_t stringId) const {
    if (isEmpty()) {
        return {};
    }
    InternationalString text = buildReportOfNonApprovedDevices(m_unapprovedDevices);
    text += buildDeviceList(withProductName(NeedsUpgradeText, false), m_upgradeDevices);
    text += buildDeviceList(withProductName(OldDevicesLoadedText, false), m_oldDevices);
    text += buildReadErrors(m_readErrors);
    if (text.empty()) {
        return text;
    }
    if (stringId != 0) {
        const InternationalString heading = loadStringFromResourceId(static_cast<std::int32_t>(stringId));
        if (!heading.empty()) {
            text = heading + text;
        }
    }
    return text;
}

void DeserializerErrorLog::report(std::uint32_t stringId) const {
    const InternationalString text = buildReport(stringId);
    if (text.empty()) {
        return;
    }
    if (AppModelServices::isMonitoringProduct()) {
        static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Core.Model.Comms.Cmds");
        if (logger->isWarnEnabled()) {
            logger->logEvent(VLogger::Warn, u"DeserializerErrorLog::report", __LINE__, text);
        }
        return;
    }
    DefaultClientServices::reportIssue(text.c_str(), 1, false);
}
