#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveValueTypes.h"
#include "Core/Model/Devices/Serialization/ParamKindCasts.h"
#include "Core/Model/Devices/Serialization/TPrimitiveSerializer.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

// A serializer bound to one parameter class: a parameter of another class (tested as a
// dynamic type, see kindCast) is refused in both directions.
template <class T, class Param>
class TTypedParamSerializer : public TPrimitiveSerializer<T> {
public:
    bool updateData(T& out, const AbstractParam& param) const override {
        const Param* typed = kindCast<Param>(param);
        return typed != nullptr && dataFromParam(out, *typed);
    }

    bool updateParam(const T& in, AbstractParam& param) const override {
        Param* typed = kindCast<Param>(param);
        return typed != nullptr && paramFromData(in, *typed);
    }

protected:
    using TPrimitiveSerializer<T>::TPrimitiveSerializer;

    virtual bool dataFromParam(T& out, const Param& param) const = 0;
    virtual bool paramFromData(const T& in, Param& param) const = 0;
};

// "bool": one byte, 0 or 1.
class BoolSerializer final : public TTypedParamSerializer<bool, BoolParam> {
public:
    BoolSerializer();
    const char16_t* getName() const override { return u"bool"; }

protected:
    bool dataFromParam(bool& out, const BoolParam& param) const override;
    bool paramFromData(const bool& in, BoolParam& param) const override;
};

// "VFIXED<decimals>": a double as a signed 16-bit count of 10^-decimals. A value whose
// count does not fit 16 bits is refused.
class VFixedSerializer final : public TTypedParamSerializer<VFIXED, DoubleParam> {
public:
    // Decimals above 9 would overflow the scale; they are reported and taken as 9.
    explicit VFixedSerializer(int decimals);
    const char16_t* getName() const override { return m_name.c_str(); }
    int getScale() const { return m_scale; }

protected:
    bool dataFromParam(VFIXED& out, const DoubleParam& param) const override;
    bool paramFromData(const VFIXED& in, DoubleParam& param) const override;

private:
    InternationalString m_name;
    int m_scale = 1;
};

// "VDATE": a date as days since 1 January 1990; an empty date goes out as 0, and 0 reads
// back as 1 January 1990. A date the count cannot reach is refused.
class VDateSerializer final : public TTypedParamSerializer<VDATE, DateOnlyParam> {
public:
    const char16_t* getName() const override { return u"VDATE"; }

protected:
    bool dataFromParam(VDATE& out, const DateOnlyParam& param) const override;
    bool paramFromData(const VDATE& in, DateOnlyParam& param) const override;
};

// "VTIME": a stamp's time of day in two-second units; a count past the day's end is
// refused on reading.
class VTimeSerializer final : public TTypedParamSerializer<VTIME, TimeParam> {
public:
    const char16_t* getName() const override { return u"VTIME"; }

protected:
    bool dataFromParam(VTIME& out, const TimeParam& param) const override;
    bool paramFromData(const VTIME& in, TimeParam& param) const override;
};
