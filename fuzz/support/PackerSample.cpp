#include "fuzz/support/PackerSample.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/PeltaPrimitives.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/DurationParamInfo.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"
#include "Utils/Model/VParam/VParam.h"

#include <climits>
#include <functional>
#include <utility>
#include <vector>

namespace orv::fuzz {
namespace {

// Parameter ids of the packer element, by message.
enum : std::uint16_t {
    kInt8 = 1, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kMode, kAlarm, kBitOn, kBitOff,
    kGain = 20, kDelay, kTimeOfDay, kDay, kPin, kNode, kReading,
    kWideName = 40, kAsciiName, kNote,
    kFirmware = 60, kStamp, kAddress,
};

class PackerElement : public FireSystemElement {
public:
    explicit PackerElement(const ElementClassInfo& info) : FireSystemElement(info) {}
    PackerElement(const PackerElement&) = default;
    std::unique_ptr<FireSystemElement> clone() const override { return std::make_unique<PackerElement>(*this); }
};

class PackerElementClass : public ElementClassInfo {
public:
    explicit PackerElementClass(const StringMapper& modes)
        : ElementClassInfo(InternationalString(u"Packer element"), 42, VersionType(), VersionType()) {
        const auto integer = [this](std::uint16_t id, std::int32_t low, std::int32_t high) {
            appendParameter(std::make_unique<IntegerParamInfo>(id, 0, 0, 0, nullptr, false, false, low, high));
        };
        const auto flag = [this](std::uint16_t id) {
            appendParameter(std::make_unique<BoolParamInfo>(id, false, 0, 0, nullptr, false, false));
        };
        const auto text = [this](std::uint16_t id, std::int32_t length) {
            appendParameter(std::make_unique<StringParamInfo>(id, 0, 0, nullptr, false, false, 0, length, nullptr));
        };
        integer(kInt8, SCHAR_MIN, SCHAR_MAX);
        integer(kUInt8, 0, UCHAR_MAX);
        integer(kInt16, SHRT_MIN, SHRT_MAX);
        integer(kUInt16, 0, USHRT_MAX);
        integer(kInt32, INT_MIN, INT_MAX);
        integer(kUInt32, INT_MIN, INT_MAX);
        appendParameter(std::make_unique<EnumParamInfo>(kMode, modes, 0, 0, 0, nullptr, false, false, false));
        flag(kAlarm);
        flag(kBitOn);
        flag(kBitOff);
        appendParameter(std::make_unique<DoubleParamInfo>(kGain, 0.0, 0, 0, nullptr, false, false, -3000.0, 3000.0));
        appendParameter(std::make_unique<DurationParamInfo>(kDelay, 0, 0, 0, nullptr, false, false, 0, 200000, 7, 1));
        appendParameter(std::make_unique<TimeParamInfo>(kTimeOfDay, TimeType(), 0, 0, nullptr, false, false));
        appendParameter(std::make_unique<DateOnlyParamInfo>(kDay, 0, 0, nullptr, false, false, true, false));
        text(kPin, 4);
        integer(kNode, 0, 0xFFFFFF);
        appendParameter(std::make_unique<DoubleParamInfo>(kReading, 0.0, 0, 0, nullptr, false, false, -1e30, 1e30));
        text(kWideName, 8);
        text(kAsciiName, 12);
        text(kNote, 64);
        appendParameter(std::make_unique<VersionParamInfo>(kFirmware, 0, 0, nullptr, false, false));
        appendParameter(std::make_unique<TimeParamInfo>(kStamp, TimeType(), 0, 0, nullptr, false, false));
        appendParameter(std::make_unique<AddressParamInfo>(kAddress, 0, 0, nullptr, false, false));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override {
        return std::make_unique<PackerElement>(*this);
    }

protected:
    void defineSerializationMessageIds(IdAndIndexList& messageIds) override {
        for (const std::uint16_t id : PackerSample::messageIds) {
            messageIds.push_back({id, IdAndIndex::WholeMessage});
        }
    }
};

using BadParams = std::vector<const AbstractParamInfo*>;

// What the sample packers share: the parameter of an id, a refusal recorded against it.
class SamplePacker : public MessagePackerImpl {
public:
    using MessagePackerImpl::MessagePackerImpl;
    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    static const AbstractParam& param(const ParamObject& object, std::uint16_t id) { return *object.getParam(id); }
    // Stores through the converter, naming the parameter when it refuses.
    static void store(ParamObject& object, std::uint16_t id, BadParams& badParams,
                      const std::function<bool(AbstractParam&)>& convert) {
        AbstractParam& target = *object.getEditableParam(id);
        if (!convert(target)) {
            badParams.push_back(&target.getAbsParamInfo());
        }
    }
    template <class Value>
    static Value take(const std::optional<Value>& value, const AbstractParam& source, BadParams& badParams) {
        if (!value) {
            badParams.push_back(&source.getAbsParamInfo());
            return Value{};
        }
        return *value;
    }
    void refuseIfAny(BadParams& badParams) const {
        if (!badParams.empty()) {
            refuseParams(std::move(badParams));
        }
    }
    // Reads the structure whole: a short message takes nothing.
    template <class Read>
    static bool readWhole(RecvStream& stream, Read&& read) {
        try {
            stream.readAllOrNothing(std::forward<Read>(read));
        } catch (const RecvStreamException&) {
            return false;
        }
        return true;
    }
};

struct IntegerWire {
    std::int8_t int8 = 0;
    std::uint8_t uint8 = 0;
    std::int16_t int16 = 0;
    std::uint16_t uint16 = 0;
    std::int32_t int32 = 0;
    std::uint32_t uint32 = 0;
    std::uint8_t mode = 0;
    std::uint8_t alarm = 0;
    std::array<std::uint8_t, 2> bits{};
};

constexpr std::uint32_t kBitOnMask = 0x0100;
constexpr std::uint32_t kBitOffMask = 0x0004;

class IntegerPacker : public SamplePacker {
public:
    IntegerPacker() : SamplePacker(PackerSample::messageIds[0]) {}

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        IntegerWire wire;
        BadParams bad;
        const auto integer = [&](std::uint16_t id, int size, const char* type) {
            return take(intFromData(param(object, id), size, type), param(object, id), bad);
        };
        wire.int8 = static_cast<std::int8_t>(integer(kInt8, 1, "char"));
        wire.uint8 = static_cast<std::uint8_t>(integer(kUInt8, 1, "unsigned char"));
        wire.int16 = static_cast<std::int16_t>(integer(kInt16, 2, "short"));
        wire.uint16 = static_cast<std::uint16_t>(integer(kUInt16, 2, "unsigned short"));
        wire.int32 = integer(kInt32, 4, "int");
        wire.uint32 = static_cast<std::uint32_t>(integer(kUInt32, 4, "unsigned int"));
        wire.mode = static_cast<std::uint8_t>(
            take(enumFromData(param(object, kMode), 1, "unsigned char"), param(object, kMode), bad));
        wire.alarm = take(boolFromData(param(object, kAlarm)), param(object, kAlarm), bad) ? 1 : 0;
        if (!bitFieldFromData(param(object, kBitOn), wire.bits, kBitOnMask, false)) {
            bad.push_back(&param(object, kBitOn).getAbsParamInfo());
        }
        if (!bitFieldFromData(param(object, kBitOff), wire.bits, kBitOffMask, true)) {
            bad.push_back(&param(object, kBitOff).getAbsParamInfo());
        }
        refuseIfAny(bad);
        stream << static_cast<signed char>(wire.int8) << wire.uint8 << wire.int16 << wire.uint16 << wire.int32
               << wire.uint32 << wire.mode << wire.alarm << wire.bits[0] << wire.bits[1];
    }

    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object, BadParams& bad) const override {
        IntegerWire wire;
        signed char int8 = 0;
        if (!readWhole(stream, [&] {
                stream >> int8 >> wire.uint8 >> wire.int16 >> wire.uint16 >> wire.int32 >> wire.uint32 >>
                    wire.mode >> wire.alarm >> wire.bits[0] >> wire.bits[1];
            })) {
            return false;
        }
        store(object, kInt8, bad, [&](AbstractParam& p) { return dataFromInt(p, int8); });
        store(object, kUInt8, bad, [&](AbstractParam& p) { return dataFromInt(p, wire.uint8); });
        store(object, kInt16, bad, [&](AbstractParam& p) { return dataFromInt(p, wire.int16); });
        store(object, kUInt16, bad, [&](AbstractParam& p) { return dataFromInt(p, wire.uint16); });
        store(object, kInt32, bad, [&](AbstractParam& p) { return dataFromInt(p, wire.int32); });
        store(object, kUInt32, bad,
              [&](AbstractParam& p) { return dataFromInt(p, static_cast<std::int32_t>(wire.uint32)); });
        store(object, kMode, bad, [&](AbstractParam& p) { return dataFromEnum(p, wire.mode); });
        store(object, kAlarm, bad, [&](AbstractParam& p) { return dataFromBool(p, wire.alarm != 0); });
        store(object, kBitOn, bad,
              [&](AbstractParam& p) { return dataFromBitField(p, wire.bits, kBitOnMask, false); });
        store(object, kBitOff, bad,
              [&](AbstractParam& p) { return dataFromBitField(p, wire.bits, kBitOffMask, true); });
        return true;
    }
};

constexpr int kGainScale = 10;

class ValuePacker : public SamplePacker {
public:
    ValuePacker() : SamplePacker(PackerSample::messageIds[1]) {}

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        BadParams bad;
        const VFIXED gain = take(vfixedFromData(param(object, kGain), kGainScale), param(object, kGain), bad);
        const VTIME delay = take(vtimeFromData(param(object, kDelay)), param(object, kDelay), bad);
        const VTIME timeOfDay = take(vtimeFromData(param(object, kTimeOfDay)), param(object, kTimeOfDay), bad);
        const VDATE day = take(vdateFromData(param(object, kDay)), param(object, kDay), bad);
        const VPIN pin = take(vpinFromData(param(object, kPin)), param(object, kPin), bad);
        const VNodeId node = take(nodeIdFromData(param(object, kNode)), param(object, kNode), bad);
        PeltaPrimitiveF reading;
        const auto* value = kindCast<DoubleParam>(param(object, kReading));
        if (value == nullptr) {
            bad.push_back(&param(object, kReading).getAbsParamInfo());
        } else {
            reading.value = static_cast<float>(value->getValue());
        }
        refuseIfAny(bad);
        stream << gain << delay << timeOfDay << day << pin << node[0] << node[1] << node[2] << reading;
    }

    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object, BadParams& bad) const override {
        VFIXED gain = 0;
        VTIME delay = 0;
        VTIME timeOfDay = 0;
        VDATE day = 0;
        VPIN pin = 0;
        VNodeId node{};
        PeltaPrimitiveF reading;
        if (!readWhole(stream, [&] {
                stream >> gain >> delay >> timeOfDay >> day >> pin >> node[0] >> node[1] >> node[2] >> reading;
            })) {
            return false;
        }
        store(object, kGain, bad, [&](AbstractParam& p) { return dataFromVFixed(p, gain, kGainScale); });
        store(object, kDelay, bad, [&](AbstractParam& p) { return dataFromVTime(p, delay); });
        store(object, kTimeOfDay, bad, [&](AbstractParam& p) { return dataFromVTime(p, timeOfDay); });
        store(object, kDay, bad, [&](AbstractParam& p) { return dataFromVDate(p, day); });
        store(object, kPin, bad, [&](AbstractParam& p) { return dataFromVPin(p, pin); });
        store(object, kNode, bad, [&](AbstractParam& p) { return dataFromNodeId(p, node); });
        store(object, kReading, bad, [&](AbstractParam& p) { return dataFromFloat(p, reading.value); });
        return true;
    }
};

constexpr std::size_t kWideUnits = 8;
constexpr std::size_t kAsciiBytes = 12;

class TextPacker : public SamplePacker {
public:
    TextPacker() : SamplePacker(PackerSample::messageIds[2]) {}

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        BadParams bad;
        std::array<std::uint16_t, kWideUnits> wide{};
        std::array<char, kAsciiBytes> ascii{};
        if (!charArrayFromData(param(object, kWideName), wide)) {
            bad.push_back(&param(object, kWideName).getAbsParamInfo());
        }
        if (!asciiCharArrayFromData(param(object, kAsciiName), ascii)) {
            bad.push_back(&param(object, kAsciiName).getAbsParamInfo());
        }
        const std::vector<std::uint16_t> note = take(textFromData(param(object, kNote)), param(object, kNote), bad);
        refuseIfAny(bad);
        for (const std::uint16_t unit : wide) {
            stream << unit;
        }
        for (const char byte : ascii) {
            stream << byte;
        }
        stream << static_cast<std::uint16_t>(note.size());
        for (const std::uint16_t unit : note) {
            stream << unit;
        }
    }

    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object, BadParams& bad) const override {
        std::array<std::uint16_t, kWideUnits> wide{};
        std::array<char, kAsciiBytes> ascii{};
        std::vector<std::uint16_t> note;
        if (!readWhole(stream, [&] {
                for (std::uint16_t& unit : wide) {
                    stream >> unit;
                }
                for (char& byte : ascii) {
                    stream >> byte;
                }
                std::uint16_t count = 0;
                stream >> count;
                // Never more units than the bytes left could hold.
                if (count > stream.getSize() / 2) {
                    throwRecvStreamException(__FILE__, __LINE__);
                }
                note.resize(count);
                for (std::uint16_t& unit : note) {
                    stream >> unit;
                }
            })) {
            return false;
        }
        store(object, kWideName, bad, [&](AbstractParam& p) { return dataFromWideCharArray(p, wide); });
        store(object, kAsciiName, bad, [&](AbstractParam& p) { return dataFromCharArray(p, ascii); });
        store(object, kNote, bad, [&](AbstractParam& p) { return dataFromText(p, note); });
        return true;
    }
};

class StampPacker : public SamplePacker {
public:
    StampPacker() : SamplePacker(PackerSample::messageIds[3]) {}

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        BadParams bad;
        const v_version firmware = versionFromData(param(object, kFirmware));
        const v_time stamp = take(timeFromData(param(object, kStamp)), param(object, kStamp), bad);
        const v_address address = take(addressFromData(param(object, kAddress)), param(object, kAddress), bad);
        refuseIfAny(bad);
        stream << firmware << stamp << address;
    }

    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object, BadParams& bad) const override {
        v_version firmware;
        v_time stamp;
        v_address address;
        if (!readWhole(stream, [&] { stream >> firmware >> stamp >> address; })) {
            return false;
        }
        store(object, kFirmware, bad, [&](AbstractParam& p) { return dataFromVersion(p, firmware); });
        store(object, kStamp, bad, [&](AbstractParam& p) { return dataFromTime(p, stamp); });
        store(object, kAddress, bad, [&](AbstractParam& p) { return dataFromAddress(p, address); });
        return true;
    }
};

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const SendStream& stream) {
    const std::uint8_t* data = stream.getRawDataPtr();
    return Bytes(data, data + stream.getSize());
}

Bytes withChoice(std::uint8_t choice, const Bytes& bytes) {
    Bytes input{choice};
    input.insert(input.end(), bytes.begin(), bytes.end());
    return input;
}

void fillSample(const ElementClassInfo& info, FireSystemElement& element) {
    const std::pair<std::uint16_t, const char16_t*> values[] = {
        {kInt8, u"-100"},          {kUInt8, u"200"},         {kInt16, u"-30000"},   {kUInt16, u"60000"},
        {kInt32, u"-2000000000"},  {kUInt32, u"-5"},         {kMode, u"2"},         {kAlarm, u"On"},
        {kBitOn, u"On"},            {kBitOff, u"Off"},          {kGain, u"-12.5"},     {kDelay, u"3600"},
        {kTimeOfDay, u"1797563436"}, {kDay, u"1797563436"},  {kPin, u"12 4"},       {kNode, u"1193046"},
        {kReading, u"0.375"},      {kWideName, u"Loop 1"},   {kAsciiName, u"Plant room"},
        {kNote, u"Serviced in May"}, {kFirmware, u"2.1.7"},  {kStamp, u"1797563436"},
    };
    for (const auto& [id, text] : values) {
        info.deserializeParamFromString(dynamic_cast<VParam&>(*element.getEditableParam(id)), text);
    }
    AddressType address;
    address.setSubAddress(2, 3);
    address.setDeviceAddress(17);
    dynamic_cast<AddressParam&>(*element.getEditableParam(kAddress)).setAddress(address);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> PackerSample::seeds() const {
    std::unique_ptr<FireSystemElement> element = m_elementClass->createElement();
    fillSample(*m_elementClass, *element);
    std::vector<std::pair<std::string, Bytes>> seeds;
    const MessagePackerRegistry& registry = MessagePackerRegistry::getRegistry();
    for (std::uint8_t i = 0; i < messageIds.size(); ++i) {
        SendStream message;
        registry.getMessagePacker(messageIds[i])->buildAndSend(IdAndIndex::WholeMessage, message, *element);
        seeds.emplace_back("message-" + std::to_string(messageIds[i]), withChoice(i, bytesOf(message)));
    }
    SimplePacketFramer framer;
    SendStream stream;
    element->serialize(stream, &framer, false);
    const Bytes configuration = bytesOf(stream);
    seeds.emplace_back("element", withChoice(elementStream, configuration));

    SendStream mixed;
    for (const std::uint16_t extra : {std::uint16_t{11900}, std::uint16_t{999}}) {
        SendStream& payload = framer.provideSendStream();
        payload << std::uint8_t{1};
        framer.addFrame(payload, PacketHdr(extra), mixed);
    }
    Bytes inserted = bytesOf(mixed);
    inserted.insert(inserted.end(), configuration.begin(), configuration.end());
    seeds.emplace_back("element-filler-and-unexpected", withChoice(elementStream, inserted));
    seeds.emplace_back("element-cut-short",
                       withChoice(elementStream, Bytes(configuration.begin(), configuration.end() - 5)));
    return seeds;
}

const PackerSample& PackerSample::get() {
    static const PackerSample sample;
    return sample;
}

PackerSample::PackerSample() : m_elementClass(std::make_unique<PackerElementClass>(m_modes)) {
    MessagePackerRegistry& registry = MessagePackerRegistry::getRegistry();
    registry.add(std::make_unique<IntegerPacker>());
    registry.add(std::make_unique<ValuePacker>());
    registry.add(std::make_unique<TextPacker>());
    registry.add(std::make_unique<StampPacker>());
}

}  // namespace orv::fuzz
