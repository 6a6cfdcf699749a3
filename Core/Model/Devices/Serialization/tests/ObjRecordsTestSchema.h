#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <memory>
#include <set>

// Parameter ids of the test detector class (class id 40).
enum RecordParamId : std::uint16_t {
    kChannels = 41,   // array of channel objects (its id is their class id; Number 1, Name 2)
    kSerial = 2,      // unsigned integer
    kGain = 3,        // double
    kEnabled = 4,     // bool
    kStart = 5,       // time
    kDay = 6,         // date only
    kCount = 7,       // integer
    kAddress = 8,     // address
    kLabel = 9,       // string, up to 40 units
    kLive = 10,       // status integer: not kept
    kCapacity = 11,   // capability integer: written first although late in the list
    kLastAlarm = 12,  // persistent status integer: kept
    kNotes = 15,      // string without a practical limit
};

class RecordTestElement : public FireSystemElement {
public:
    explicit RecordTestElement(const ElementClassInfo& info) : FireSystemElement(info) {}
    RecordTestElement(const RecordTestElement&) = default;
    std::unique_ptr<FireSystemElement> clone() const override { return std::make_unique<RecordTestElement>(*this); }
};

class RecordTestChannel : public ParamObject {
public:
    explicit RecordTestChannel(const ObjectClassInfo& info) : ParamObject(info) {}
    RecordTestChannel(const RecordTestChannel&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<RecordTestChannel>(*this); }
};

class RecordTestChannelClass : public ObjectClassInfo {
public:
    RecordTestChannelClass() : ObjectClassInfo(InternationalString(u"Channel"), 41, VersionType(), VersionType()) {
        appendParameter(std::make_unique<IntegerParamInfo>(1, 0, 0, 0, u"Number", false, false, -1000, 1000));
        appendParameter(std::make_unique<StringParamInfo>(2, 0, 0, u"Name", false, false, 0, 20, nullptr));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override {
        return std::make_unique<RecordTestChannel>(*this);
    }
};

// A detector with one parameter of each kind the records distinguish; keys named in
// `deprecated` are parameters an older version had.
class RecordTestClass : public ElementClassInfo {
public:
    explicit RecordTestClass(std::set<std::uint16_t> deprecated = {})
        : ElementClassInfo(InternationalString(u"Detector"), 40, VersionType(), VersionType()),
          m_deprecated(std::move(deprecated)) {
        using Attr = VParamInfo;
        appendParameter(std::make_unique<ArrayParamInfo>(std::make_unique<RecordTestChannelClass>(), 0, 0, 8));
        appendParameter(
            std::make_unique<UnsignedIntegerParamInfo>(kSerial, 0u, 0, 0, u"Serial", false, false, 0u, 0xFFFFFFFFu));
        appendParameter(std::make_unique<DoubleParamInfo>(kGain, 0.0, 0, 0, u"Gain", false, false, -1e9, 1e9));
        appendParameter(std::make_unique<BoolParamInfo>(kEnabled, false, 0, 0, u"Enabled", false, false));
        appendParameter(std::make_unique<TimeParamInfo>(kStart, TimeType(), 0, 0, u"Start", false, false));
        appendParameter(std::make_unique<DateOnlyParamInfo>(kDay, 0, 0, u"Day", false, false, true, false));
        appendParameter(std::make_unique<IntegerParamInfo>(kCount, 0, 0, 0, u"Count", false, false, -1000000, 1000000));
        appendParameter(std::make_unique<AddressParamInfo>(kAddress, 0, 0, u"Address", false, false));
        appendParameter(std::make_unique<StringParamInfo>(kLabel, 0, 0, u"Label", false, false, 0, 40, nullptr));
        appendParameter(std::make_unique<IntegerParamInfo>(kLive, 0, 0, 0, u"Live", true, false, 0, 100));
        appendParameter(std::make_unique<IntegerParamInfo>(kCapacity, 0, 0, 0, u"Capacity",
                                                           Attr::attributeMask(Attr::CapabilityType), 0, 100));
        appendParameter(std::make_unique<IntegerParamInfo>(
            kLastAlarm, 0, 0, 0, u"LastAlarm",
            Attr::attributeMask(Attr::StatusType) | Attr::attributeMask(Attr::PersistentStatusType), 0, 100));
        appendParameter(std::make_unique<StringParamInfo>(kNotes, 0, 0, u"Notes", false, false, 0, 1000000, nullptr));
        setup();
    }

    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override {
        return std::make_unique<RecordTestElement>(*this);
    }
    bool isDeprecatedParam(const VParamKey& key) const override {
        return key.size() == 1 && m_deprecated.count(key.getId()) != 0;
    }

private:
    std::set<std::uint16_t> m_deprecated;
};
