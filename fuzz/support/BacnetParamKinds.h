#pragma once

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"

#include <vector>

namespace orv::fuzz::bacnet {

// One parameter info of every kind that has a BACnet property form, and an array of
// unsigned values: the parameters that the BacnetPropertyValues target reads into, chosen
// by the first input byte (an index into all()), and whose values its seeds carry.
struct ParamKinds {
    ScopedStringTable texts{makeEnglishCoreStringTable()};
    BoolParamInfo flag;
    UnsignedIntegerParamInfo count;
    UnsignedIntegerParamInfo object;
    UnsignedIntegerParamInfo state;
    StringParamInfo label;
    DoubleParamInfo level;
    IntegerParamInfo offset;
    DateOnlyParamInfo serviced;
    TimeOfDayParamInfo start;
    BitVectorParamInfo zones;
    IPAddressParamInfo address;
    VersionParamInfo version;
    ArrayParamInfo counts;

    ParamKinds();
    std::vector<const AbstractParamInfo*> all() const;
    static const ParamKinds& get();
};

}  // namespace orv::fuzz::bacnet
