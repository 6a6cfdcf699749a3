#include "fuzz/support/SampleSchema.h"

#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/DurationParamInfo.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"

namespace orv::fuzz {

SampleClassInfo::SampleClassInfo(std::uint16_t id, const char16_t* name)
    : ObjectClassInfo(InternationalString(name), id, VersionType(), VersionType()) {}

const SampleSchema& SampleSchema::get() {
    static const SampleSchema schema;
    return schema;
}

SampleSchema::SampleSchema() {
    auto point = std::make_unique<SampleClassInfo>(11, u"Point");
    point->appendParameter(
        std::make_unique<DoubleParamInfo>(1, 0.0, 0, 0, u"Value", false, false, -1e6, 1e6));
    point->setup();
    auto channel = std::make_unique<SampleClassInfo>(9, u"Channel");
    channel->appendParameter(std::make_unique<ArrayParamInfo>(std::move(point), 0, 0, 4));
    channel->appendParameter(
        std::make_unique<IntegerParamInfo>(1, 0, 0, 0, u"Number", false, false, -1000, 1000));
    channel->appendParameter(
        std::make_unique<StringParamInfo>(2, 0, 0, u"Name", false, false, 0, 20, nullptr));
    channel->setup();
    sample.appendParameter(std::make_unique<ArrayParamInfo>(std::move(channel), 0, 0, 8));
    sample.appendParameter(
        std::make_unique<StringParamInfo>(1, 0, 0, u"Label", false, false, 0, 40, nullptr));
    sample.appendParameter(std::make_unique<BoolParamInfo>(2, false, 0, 0, u"Enabled", false, false));
    sample.appendParameter(std::make_unique<DoubleParamInfo>(3, 0.0, 0, 0, u"Gain", false, false, -1e9, 1e9));
    sample.appendParameter(std::make_unique<IntegerParamInfo>(4, 0, 0, 0, u"Status", true, false, 0, 100));
    sample.appendParameter(
        std::make_unique<EnumParamInfo>(5, m_modes, 0, 0, 0, u"Mode", false, false, false));
    sample.appendParameter(std::make_unique<TimeParamInfo>(6, TimeType(), 0, 0, u"Start", false, false));
    sample.appendParameter(std::make_unique<DateOnlyParamInfo>(14, 0, 0, u"Day", false, false, true, false));
    sample.appendParameter(
        std::make_unique<DurationParamInfo>(8, 60, 0, 0, u"Period", false, false, 0, 864000, 7, 1));
    sample.appendParameter(std::make_unique<VersionParamInfo>(10, 0, 0, u"Firmware", false, false));
    sample.appendParameter(std::make_unique<AddressParamInfo>(12, 0, 0, u"Address", false, false));
    sample.appendParameter(std::make_unique<BitVectorParamInfo>(13, 0, 0, 24, u"Inputs", false, false));
    sample.setup();
}

}  // namespace orv::fuzz
