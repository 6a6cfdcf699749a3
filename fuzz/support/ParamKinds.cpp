#include "fuzz/support/ParamKinds.h"

#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/AlphaColorParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Kinds/VersionAndBuildParam.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/DurationParamInfo.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"

namespace orv::fuzz {

const ParamKinds& ParamKinds::get() {
    static const ParamKinds kinds;
    return kinds;
}

ParamKinds::ParamKinds() {
    infos = {
        &IntegerParam::getUnassociatedIntegerParamInfo(),
        &UnsignedIntegerParam::getUnassociatedUnsignedIntegerParamInfo(),
        &BoolParam::getUnassociatedBoolParamInfo(),
        &DoubleParam::getUnassociatedDoubleParamInfo(),
        &StringParam::getUnassociatedStringParamInfo(),
        &IPAddressParam::getUnassociatedIPAddressParamInfo(),
        &AlphaColorParam::getUnassociatedAlphaColorParamInfo(),
        &TimeParam::getUnassociatedTimeParamInfo(),
        &DateOnlyParam::getUnassociatedDateOnlyParamInfo(),
        &DurationParam::getUnassociatedDurationParamInfo(),
        &DurationParam::getUnassociatedDurationParamInfoHourMinFields(),
        &TimeOfDayParam::getUnassociatedTimeOfDayParamInfo(),
        &TimeOfDayParam::getUnassociatedTimeOfDayParamInfoHourMinFields(),
        &VersionParam::getUnassociatedVersionParamInfo(),
        &VersionAndBuildParam::getUnassociatedVersionParamInfo(),
        &AddressParam::getUnassociatedAddressParamInfo(),
        &m_enum,
        &m_modulo,
        &m_bits,
        &m_key,
        &m_raw,
        &m_range,
        &m_regex,
    };
}

}  // namespace orv::fuzz
