#pragma once

#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "Utils/Model/VParam/Kinds/ModuloIntegerParam.h"
#include "Utils/Model/VParam/Kinds/RawBufferParam.h"
#include "Utils/Model/VParam/Kinds/RegexStringParamInfo.h"
#include "Utils/Model/VParam/Time/DateRangeParamInfo.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <vector>

namespace orv::fuzz {

// The descriptions of the main parameter kinds whose texts the parameter-text target
// reads (its first input byte picks one), made once.
class ParamKinds {
public:
    static const ParamKinds& get();

    std::vector<const VParamInfo*> infos;

private:
    ParamKinds();

    StringArrayMapper m_modes{StringMapper::StringList{u"Off", u"Low", u"High", u"Very high"}};
    EnumParamInfo m_enum{700, m_modes, 0, 0, 0, u"Mode", false, false, false};
    ModuloIntegerParamInfo m_modulo{701, 0, 16, 0, 0, u"Modulo", false, false, -100000, 100000};
    BitVectorParamInfo m_bits{702, 0, 0, 40, u"Bits", false, false};
    Key128BitParamInfo m_key{703, 0, 0, u"Key", false, false};
    RawBufferParamInfo m_raw{704, 0, 0, u"Raw", false, false};
    DateRangeParamInfo m_range{705, 0, 0, u"Range", false, false, false, true};
    RegexStringParamInfo m_regex{706, u"[A-Z]{2}[0-9]+(-[a-z]*)?", 0, 0, 0, u"Code", 0, false, false, 0, 40};
};

}  // namespace orv::fuzz
