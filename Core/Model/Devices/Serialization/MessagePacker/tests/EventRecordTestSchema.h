#pragma once

// A small family of event records for the event packer's tests and its fuzz target: an
// event class with one custom parameter, and the packer of a record of several field
// kinds; and a detector class whose extended configuration carries one byte-sized
// parameter.

#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"
#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Core/Model/Devices/Serialization/MessagePacker/EventPacker.h"
#include "Core/Model/Devices/Serialization/MessagePacker/ExtendedConfigMsgPacker.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace event_records {

inline constexpr std::int32_t kLevelAtAddressText = 50001;  // "Level $Lvl at $Addr"
inline constexpr std::int32_t kFaultText = 50002;           // "Fault %1!d!"
inline constexpr std::int32_t kSamplePacketId = 7001;
inline constexpr std::int32_t kExtendedConfigPacketId = 7100;
inline constexpr std::uint16_t kDetectorType = 77;
// The detector's parameter that its extended configuration carries, as number 5.
inline constexpr std::uint16_t kSensitivityId = 1001;
inline constexpr int kSensitivityNumber = 5;
inline constexpr int kHighestLevel = 100;

// The texts the event classes and the sample templates need, as the language library
// holds them; registered once for the whole run, before the first event class reads the
// category texts.
inline void installEventRecordStrings() {
    static const ScopedStringTable strings([] {
        std::shared_ptr<MapStringTable> table = makeEnglishCoreStringTable();
        const std::array<std::pair<std::uint32_t, const char16_t*>, 43> texts{{
            {537, u"None"}, {454, u"Alarm"}, {33828, u"Supervisory"}, {726, u"Minor Fault"}, {35199, u"Pre Alarm"},
            {35244, u"Non-supervisory alarm"}, {35233, u"Warning"}, {35197, u"Notify"}, {35235, u"Advisory"},
            {35234, u"User"}, {35200, u"Suppression Control"}, {35218, u"Zone Control"}, {32050, u"System"},
            {35243, u"System Mode"}, {35236, u"Value change"}, {731, u"Diagnostic"}, {653, u"Alert"},
            {652, u"Action"}, {650, u"Fire 1"}, {651, u"Fire 2"}, {44078, u"Non-Fire Alarm"}, {400, u"Disabled"},
            {725, u"Urgent Fault"}, {33829, u"Trouble"}, {35193, u"Supervisory 1"}, {35195, u"Supervisory 2"},
            {1217, u"Analytics"}, {1833, u"Addressability"}, {32523, u"Walk Test"}, {33626, u"Mismatched Devices"},
            {1801, u"Gas Low Alarm"}, {1800, u"Gas High Alarm"}, {13503, u"Temperature"},
            {1811, u"High Temperature Alarm"}, {1812, u"Low Temperature Alarm"}, {1810, u"Humidity"},
            {1813, u"High Humidity Alarm"}, {1814, u"Low Humidity Alarm"}, {198, u"General Type"},
            {599, u"Event Type"}, {200, u"Message"}, {kLevelAtAddressText, u"Level $Lvl at $Addr"},
            {kFaultText, u"Fault %1!d!"},
        }};
        for (const auto& [id, text] : texts) {
            table->setString(id, text);
        }
        return table;
    }());
}

// Events of the sample family: the standard parameters, a level 0 to 100 named "Lvl",
// and trouble texts for the numbers 1 and 2.
class SampleEventInfo : public VEventInfo {
public:
    SampleEventInfo() : VEventInfo(prepared(u"Sample events"), 900, VersionType(), VersionType()) {
        m_levelId = static_cast<std::uint16_t>(registerCustomParam(u"Lvl"));
        registerStandardParam(u"Addr", TQKR::EventAddress);
        appendEventParameter(std::make_unique<IntegerParamInfo>(m_levelId, 0, 0, 0, nullptr, 0U, 0, kHighestLevel));
    }

    const ElementClassInfo& getFamilyRoot() const override { return m_root; }
    std::vector<unsigned> getValidCategories() const override {
        return {EventCategory::Alarm, EventCategory::Trouble};
    }
    const StringMapper& getTroubleMapper() const override { return m_troubles; }

    std::uint16_t getLevelId() const { return m_levelId; }

    // Adds a parameter, or replaces a standard one, as a family does.
    void addFamilyParameter(std::unique_ptr<VParamInfo> param) { appendEventParameter(std::move(param)); }

private:
    static InternationalString prepared(const char16_t* name) {
        installEventRecordStrings();
        return InternationalString(name);
    }

    TestElementClassInfo m_root{kDetectorType};
    StringArrayMapper m_troubles{std::vector<InternationalString>{u"Low flow", u"High flow"}, 1};
    std::uint16_t m_levelId = 0;
};

// One record: sequence number (32 bits), time stamp in seconds (32 bits, 0 for none),
// level (8 bits), device number (16 bits) and trouble number (16 bits), little-endian.
struct SampleRecord {
    std::uint32_t sequenceNumber = 0;
    std::uint32_t seconds = 0;
    std::uint8_t level = 0;
    std::uint16_t device = 0;
    std::uint16_t trouble = 0;

    StreamBytes bytes() const {
        SendStream out;
        out << sequenceNumber << seconds << level << device << trouble;
        StreamBytes result;
        out.flushTo(result);
        return result;
    }
};

class SampleEventPacker : public EventPacker {
public:
    // Owns a fresh sample event class; the template is a numbered text.
    explicit SampleEventPacker(int messageStringId = kLevelAtAddressText, std::int32_t packetId = kSamplePacketId)
        : EventPacker(packetId, messageStringId, std::make_unique<SampleEventInfo>()) {}
    // The template is given; the event class stays the caller's.
    SampleEventPacker(const InternationalString& messageTemplate, const VEventInfo* info,
                      std::int32_t packetId = kSamplePacketId)
        : EventPacker(packetId, messageTemplate, info) {}

    using EventPacker::buildMessage;
    using EventPacker::buildTroubleMessage;
    using EventPacker::setDetailedCategory;
    using EventPacker::setMsgId;

protected:
    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& badParams) const override {
        auto& event = static_cast<VEvent&>(object);
        SampleRecord record;
        try {
            stream >> record.sequenceNumber >> record.seconds >> record.level >> record.device >> record.trouble;
        } catch (const RecvStreamException&) {
            return false;
        }
        event.setSequenceNumber(record.sequenceNumber);
        if (record.seconds != 0) {
            store(event, TQKR::EventDateTime, badParams,
                  [&](AbstractParam& p) { return dataFromTimeType(p, TimeType(record.seconds)); });
        }
        const std::uint16_t levelId = static_cast<const SampleEventInfo*>(getEventInfo())->getLevelId();
        store(event, levelId, badParams, [&](AbstractParam& p) { return dataFromInt(p, record.level); });
        v_address address;
        address.levels = 0x11;  // the device level alone
        address.level1 = record.device;
        store(event, TQKR::EventAddress, badParams, [&](AbstractParam& p) { return dataFromAddress(p, address); });
        store(event, TQKR::EventTroubleId, badParams, [&](AbstractParam& p) { return dataFromInt(p, record.trouble); });
        return true;
    }

private:
    template <class Convert>
    static void store(VEvent& event, std::uint16_t id, std::vector<const AbstractParamInfo*>& badParams,
                      Convert convert) {
        AbstractParam* param = event.getEditableParam(id);
        if (param != nullptr && !convert(*param)) {
            badParams.push_back(&param->getAbsParamInfo());
        }
    }
};

// The detector's table: the sensitivity as number 5 in one byte.
inline constexpr std::array<ExtendedCfgParameterElement, 1> kDetectorConfigTable{{
    {kSensitivityId, kSensitivityNumber, u"BYTE", u"UINT8", 0},
}};

inline std::unique_ptr<ExtendedConfigMsgPacker> makeDetectorConfigPacker() {
    return std::make_unique<ExtendedConfigMsgPacker>(kExtendedConfigPacketId, kDetectorType, kDetectorConfigTable);
}

}  // namespace event_records
