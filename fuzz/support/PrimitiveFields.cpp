#include "fuzz/support/PrimitiveFields.h"

#include "Core/Model/Devices/Serialization/BitVectorSerializer.h"
#include "Core/Model/Devices/Serialization/PrimitiveSerializerRegistry.h"
#include "Core/Model/Devices/Serialization/TextSerializers.h"
#include "Core/Model/Devices/Serialization/ValueSerializers.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

#include <algorithm>

namespace orv::fuzz {

namespace {

StreamBytes same(const StreamBytes& bytes) {
    return bytes;
}

// Any byte but zero reads as true, which goes out as 1.
StreamBytes boolean(const StreamBytes& bytes) {
    return StreamBytes{static_cast<std::uint8_t>(bytes.at(0) != 0 ? 1 : 0)};
}

// A text ends at its first zero byte; what follows is padding.
StreamBytes narrowText(const StreamBytes& bytes) {
    StreamBytes result(bytes.size(), 0);
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    std::copy(bytes.begin(), end, result.begin());
    return result;
}

// A wide text ends at its first zero unit.
StreamBytes wideText(const StreamBytes& bytes) {
    StreamBytes result(bytes.size(), 0);
    for (std::size_t i = 0; i + 1 < bytes.size() && (bytes[i] != 0 || bytes[i + 1] != 0); i += 2) {
        result[i] = bytes[i];
        result[i + 1] = bytes[i + 1];
    }
    return result;
}

template <unsigned Bits>
StreamBytes bitField(const StreamBytes& bytes) {
    StreamBytes result = bytes;
    if (Bits % 8 != 0) {
        result.back() = static_cast<std::uint8_t>(result.back() & ((1U << (Bits % 8)) - 1));
    }
    return result;
}

std::unique_ptr<VParam> integer(const PrimitiveFields&) {
    return IntegerParam::getUnassociatedIntegerParamInfo().createParam();
}

std::unique_ptr<VParam> flag(const PrimitiveFields&) {
    return BoolParam::getUnassociatedBoolParamInfo().createParam();
}

std::unique_ptr<VParam> number(const PrimitiveFields&) {
    return DoubleParam::getUnassociatedDoubleParamInfo().createParam();
}

std::unique_ptr<VParam> date(const PrimitiveFields& fields) {
    return fields.dates.createParam();
}

std::unique_ptr<VParam> time(const PrimitiveFields&) {
    return TimeParam::getUnassociatedTimeParamInfo().createParam();
}

std::unique_ptr<VParam> text(const PrimitiveFields&) {
    return StringParam::getUnassociatedStringParamInfo().createParam();
}

template <unsigned Count>
std::unique_ptr<VParam> bits(const PrimitiveFields& fields) {
    return fields.bitsInfo(Count).createParam();
}

}  // namespace

const PrimitiveFields& PrimitiveFields::get() {
    static const PrimitiveFields instance;
    return instance;
}

const BitVectorParamInfo& PrimitiveFields::bitsInfo(unsigned count) const {
    return count == 10 ? m_bits10 : m_bits256;
}

PrimitiveFields::PrimitiveFields() {
    const PrimitiveSerializerRegistry& registry = PrimitiveSerializerRegistry::getReference();
    for (const char16_t* name : {u"UINT8", u"UINT16", u"UINT32", u"INT8", u"INT16", u"INT32"}) {
        fields.push_back({registry.getSerializer(name), same, integer, false});
    }
    fields.push_back({registry.getSerializer(u"bool"), boolean, flag, false});
    fields.push_back({registry.getSerializer(u"VFIXED3"), same, number, false});

    const auto own = [this](std::unique_ptr<PrimitiveSerializer> serializer, StreamBytes (*canonical)(const StreamBytes&),
                            std::unique_ptr<VParam> (*createParam)(const PrimitiveFields&)) {
        fields.push_back({serializer.get(), canonical, createParam, canonical == narrowText});
        m_ownSerializers.push_back(std::move(serializer));
    };
    own(std::make_unique<VFixedSerializer>(0), same, number);
    own(std::make_unique<VFixedSerializer>(2), same, number);
    own(std::make_unique<VDateSerializer>(), same, date);
    own(std::make_unique<VTimeSerializer>(), same, time);
    own(std::make_unique<CharArraySerializer>(1), narrowText, text);
    own(std::make_unique<CharArraySerializer>(8), narrowText, text);
    own(std::make_unique<CharArraySerializer>(21), narrowText, text);
    own(std::make_unique<WideCharArraySerializer>(4), wideText, text);
    own(std::make_unique<BitVectorSerializer>(10), bitField<10>, bits<10>);
    own(std::make_unique<BitVectorSerializer>(256), bitField<256>, bits<256>);
}

}  // namespace orv::fuzz
