#pragma once

#include "Utils/Model/Base/VParamKey.h"

#include <memory>

class AbstractParam;
class ParamObject;
class RecvStream;
class SendStream;
class VParam;
class VParamInfo;

// Moves one parameter of a parameter object to or from a device byte stream as one
// fixed-size field. Each serializer has a short type name ("UINT16", "VFIXED3", "CHAR21")
// by which message structures described by data name a field's type.
//
// A serializer refuses (returns false, writes nothing) a parameter of the wrong kind and a
// value its field cannot hold: a field is never written with a different value. Reading
// returns false when the stream runs short (consuming nothing) or the parameter refuses the
// value (the field is taken all the same, so that the fields after it stay in place). Serializers are immutable after construction and may be used from any thread.
class PrimitiveSerializer {
public:
    virtual ~PrimitiveSerializer() = default;

    // The parameter at `key` (false when there is none) through serializeParam. The flag is
    // for serializers of the plug-ins; none here reads it.
    virtual bool serialize(SendStream& stream, const ParamObject& object, VParamKey& key, bool flag) const;
    // The parameter at `key` (false when there is none) through deserializeParam.
    virtual bool deserialize(RecvStream& stream, ParamObject& object, VParamKey& key) const;
    // The field's size in bytes.
    virtual int getSizeOf() const = 0;
    virtual const char16_t* getName() const = 0;
    virtual bool serializeParam(SendStream& stream, const AbstractParam& param, bool flag) const = 0;
    virtual bool deserializeParam(RecvStream& stream, AbstractParam& param) const = 0;

    // A new parameter of the kind this serializer produces, or null when it names none.
    std::unique_ptr<VParam> createTempParam() const;
    const VParamInfo* getVParamInfo() const { return m_pInfo; }
    void setVParamInfo(const VParamInfo& info) { m_pInfo = &info; }

protected:
    PrimitiveSerializer() = default;
    explicit PrimitiveSerializer(const VParamInfo& info) : m_pInfo(&info) {}
    PrimitiveSerializer(const PrimitiveSerializer&) = default;
    PrimitiveSerializer& operator=(const PrimitiveSerializer&) = default;

private:
    // Not owned: the infos are shared descriptions that outlive every serializer.
    const VParamInfo* m_pInfo = nullptr;
};
