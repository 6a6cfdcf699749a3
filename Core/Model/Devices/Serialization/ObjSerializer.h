#pragma once

#include "Utils/Model/Base/VParamKey.h"

#include <memory>

class AbstractParam;
class DeserializeVisitor;
class ParamObject;
class RecvStream;
class SendStream;
class SerializeVisitor;

// A parameter object as a sequence of self-describing records, each
//   level count (u8) | ids (u16 each, outermost first) | size (u16) | value (size bytes)
// all little-endian. Nested objects and arrays are records of records, so a reader skips
// a parameter it does not know whole and goes on with the next one.
//
// Nothing is thrown for a refused parameter: it is reported (assertion log) and counted
// as failed. A stream cut short in a record's key or size raises RecvStreamException.
class ObjSerializer {
public:
    // No base key: records carry the parameters' own ids.
    ObjSerializer();
    // Records get keys under baseKey; `main` is handed to the visitors.
    ObjSerializer(const AbstractParam& mainParam, const VParamKey& baseKey);
    ObjSerializer(const ObjSerializer&) = delete;
    ObjSerializer& operator=(const ObjSerializer&) = delete;

    // Capability parameters first, then the rest that are no status (or a persistent
    // one), in list order. False only for an object without a parameter list.
    bool serialize(SendStream& stream, const ParamObject& object);
    // One record; false when its value was not (wholly) written. A parameter whose value
    // could not be written leaves no bytes at all.
    bool serializeParameter(SendStream& stream, const AbstractParam& param, bool appendId) const;
    void serializeKey(SendStream& stream, const VParamKey& key) const;

    // Reads records until the stream is empty; true when every one was read (and for an
    // empty stream).
    bool deserialize(RecvStream& stream, ParamObject& object);
    // One record, always consumed whole.
    bool deserializeParameter(RecvStream& stream, ParamObject& object);
    // The next record's key; nothing is consumed.
    void peekKey(RecvStream& stream, VParamKey& key) const;

    virtual void deserializeKey(RecvStream& stream, VParamKey& key) const;
    virtual std::unique_ptr<SerializeVisitor> createSerializeVisitor(SendStream& stream, const AbstractParam* mainParam,
                                                                     const VParamKey& key) const;
    virtual std::unique_ptr<DeserializeVisitor> createDeserializeVisitor(RecvStream& value, ParamObject& target) const;

    virtual ~ObjSerializer() = default;

private:
    static constexpr unsigned kMaxLevels = 10;

    VParamKey recordKey(const AbstractParam& param, bool appendId) const;

    VParamKey m_baseKey;
    const AbstractParam* m_pMainParam = nullptr;
};
