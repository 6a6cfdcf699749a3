#include "Core/Model/Devices/Serialization/ValueSerializers.h"

#include "Core/Model/Devices/Serialization/PrimitiveSerialization.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/BoolParamInfo.h"

#include <optional>
#include <string>

namespace {

constexpr int kMaxDecimals = 9;

int scaleOf(int decimals) {
    int scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    return scale;
}

template <class T>
bool take(const std::optional<T>& value, T& out) {
    if (!value) {
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

BoolSerializer::BoolSerializer() : TTypedParamSerializer(BoolParam::getUnassociatedBoolParamInfo()) {}

bool BoolSerializer::dataFromParam(bool& out, const BoolParam& param) const {
    out = PrimitiveSerialization::boolFromParam(param);
    return true;
}

bool BoolSerializer::paramFromData(const bool& in, BoolParam& param) const {
    return PrimitiveSerialization::paramFromBool(in, param);
}

VFixedSerializer::VFixedSerializer(int decimals) {
    if (decimals > kMaxDecimals) {
        VAssertDoAssertion(u"VFixedSerializer::VFixedSerializer", __LINE__, "decimals <= 9");
        decimals = kMaxDecimals;
    }
    m_name = u"VFIXED" + InternationalString::fromUtf8(std::to_string(decimals));
    m_scale = scaleOf(decimals);
}

bool VFixedSerializer::dataFromParam(VFIXED& out, const DoubleParam& param) const {
    return take(PrimitiveSerialization::vfixedFromParam(param, m_scale), out);
}

bool VFixedSerializer::paramFromData(const VFIXED& in, DoubleParam& param) const {
    return PrimitiveSerialization::paramFromVFixed(in, param, m_scale);
}

bool VDateSerializer::dataFromParam(VDATE& out, const DateOnlyParam& param) const {
    return take(PrimitiveSerialization::vdateFromDateOnlyParam(param), out);
}

bool VDateSerializer::paramFromData(const VDATE& in, DateOnlyParam& param) const {
    return PrimitiveSerialization::convertFromVDate(in, param, false);
}

bool VTimeSerializer::dataFromParam(VTIME& out, const TimeParam& param) const {
    out = PrimitiveSerialization::vtimeFromTimeParam(param);
    return true;
}

bool VTimeSerializer::paramFromData(const VTIME& in, TimeParam& param) const {
    return PrimitiveSerialization::timeParamFromVTime(in, param);
}
