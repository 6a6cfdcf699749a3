#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"

#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

bool PrimitiveSerializer::serialize(SendStream& stream, const ParamObject& object, VParamKey& key,
                                    bool flag) const {
    const AbstractParam* param = object.getParam(key);
    return param != nullptr && serializeParam(stream, *param, flag);
}

bool PrimitiveSerializer::deserialize(RecvStream& stream, ParamObject& object, VParamKey& key) const {
    AbstractParam* param = object.getEditableParam(key);
    return param != nullptr && deserializeParam(stream, *param);
}

std::unique_ptr<VParam> PrimitiveSerializer::createTempParam() const {
    return m_pInfo != nullptr ? m_pInfo->createParam() : nullptr;
}
