#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>
#include <vector>

class ElementClassInfo;

// What a deserialization could not load, gathered while it goes on with the next device,
// and reported to the user once at the end:
// - read errors: devices whose data failed to read (address and message);
// - upgrade devices: devices this software is too old to load exactly;
// - old devices: devices loaded with an older definition of their class;
// - unapproved devices: classes that were found but that the product does not accept.
class DeserializerErrorLog {
public:
    struct ReadError {
        AddressType address;
        InternationalString message;
    };
    struct DeviceEntry {
        TypeVer typeVer;
        AddressType address;
    };
    using ClassInfoList = std::vector<const ElementClassInfo*>;

    void addReadError(const AddressType& address, const InternationalString& message);
    void addUpgradeDevice(const TypeVer& typeVer, const AddressType& address);
    void addOldDevice(const TypeVer& typeVer, const AddressType& address);
    void addUnapprovedDevice(const ElementClassInfo& info);

    const std::vector<ReadError>& getReadErrors() const { return m_readErrors; }
    const std::vector<DeviceEntry>& getUpgradeDevices() const { return m_upgradeDevices; }
    const std::vector<DeviceEntry>& getOldDevices() const { return m_oldDevices; }
    const ClassInfoList& getUnapprovedDevices() const { return m_unapprovedDevices; }

    bool isEmpty() const;
    // No device was left out for its type or version (read errors do not count).
    bool areAllDevicesKnown() const;
    // Takes over the other log's read errors, upgrade and unapproved devices; its old
    // devices are not taken over.
    void append(const DeserializerErrorLog& other);

    // The whole report: unapproved, upgrade and old devices, then read errors; the text of
    // stringId (when not 0 and not empty) goes first. Empty when there is nothing to say.
    InternationalString buildReport(std::uint32_t stringId) const;
    // Shows buildReport to the user as an issue, or logs it in a monitoring product, where
    // nobody may be there to read it. Nothing when the log is empty.
    void report(std::uint32_t stringId) const;

    // The unapproved-devices part for any list: each class once, with its version range.
    static InternationalString buildReportOfNonApprovedDevices(const ClassInfoList& infos);

private:
    std::vector<ReadError> m_readErrors;
    std::vector<DeviceEntry> m_upgradeDevices;
    std::vector<DeviceEntry> m_oldDevices;
    ClassInfoList m_unapprovedDevices;
};
