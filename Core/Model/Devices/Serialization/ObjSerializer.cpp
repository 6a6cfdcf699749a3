#include "Core/Model/Devices/Serialization/ObjSerializer.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/Serialization/ObjDeserializeVisitor.h"
#include "Core/Model/Devices/Serialization/ObjSerializeVisitor.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <algorithm>
#include <vector>

namespace {

const std::shared_ptr<VLogger>& serializerLog() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Serializer");
    return logger;
}

bool isCapability(const AbstractParam& param) {
    const auto* value = dynamic_cast<const VParam*>(&param);
    return value != nullptr && value->getVParamInfo().isCapability();
}

// Status parameters are the device's live state and are not kept, except those marked
// to persist.
bool isKept(const AbstractParam& param) {
    if (!param.getAbsParamInfo().isStatus()) {
        return true;
    }
    const auto* value = dynamic_cast<const VParam*>(&param);
    return value != nullptr && value->getVParamInfo().isPersistentStatus();
}

bool isDeprecated(const ParamObject& object, const VParamKey& key) {
    const auto* elementClass = dynamic_cast<const ElementClassInfo*>(&object.getObjClassInfo());
    return elementClass != nullptr && elementClass->isDeprecatedParam(key);
}

}  // namespace

ObjSerializer::ObjSerializer() : m_baseKey(0) {}

ObjSerializer::ObjSerializer(const AbstractParam& mainParam, const VParamKey& baseKey)
    : m_baseKey(baseKey), m_pMainParam(&mainParam) {}

bool ObjSerializer::serialize(SendStream& stream, const ParamObject& object) {
    const AbstractParamList* params = object.getParamList();
    if (params == nullptr) {
        return false;
    }
    // Capabilities first: a reader needs them to make sense of the other parameters.
    std::vector<bool> written(params->size(), false);
    for (std::size_t i = 0; i < params->size(); ++i) {
        const AbstractParam* param = (*params)[i];
        if (param == nullptr) {
            VAssertDoAssertion(u"ObjSerializer::serialize", __LINE__, "*it != NULL");
            written[i] = true;
        } else if (isCapability(*param)) {
            serializeParameter(stream, *param, true);
            written[i] = true;
        }
    }
    for (std::size_t i = 0; i < params->size(); ++i) {
        if (!written[i] && isKept(*(*params)[i])) {
            serializeParameter(stream, *(*params)[i], true);
        }
    }
    return true;
}

VParamKey ObjSerializer::recordKey(const AbstractParam& param, bool appendId) const {
    if (m_baseKey.isEmpty()) {
        return VParamKey(param.getId());
    }
    VParamKey key(m_baseKey);
    if (appendId) {
        key.addLevel(param.getId());
    }
    return key;
}

bool ObjSerializer::serializeParameter(SendStream& stream, const AbstractParam& param, bool appendId) const {
    const VParamKey key = recordKey(param, appendId);
    // The record is made apart and goes out only when its value was written, so that the
    // output never holds a key without its size and value.
    const std::unique_ptr<SendStream> record = stream.clone();
    serializeKey(*record, key);
    const std::unique_ptr<SerializeVisitor> visitor = createSerializeVisitor(*record, m_pMainParam, key);
    if (!visitor) {
        VAssertDoAssertion(u"ObjSerializer::serializeParameter", __LINE__, "pV != NULL");
        return false;
    }
    // Visiting changes nothing; the visitor interface takes parameters as editable.
    const_cast<AbstractParam&>(param).accept(static_cast<AbstractParamVisitor&>(*visitor));
    if (!visitor->wasSuccessful()) {
        VAssertDoAssertion(u"ObjSerializer::serializeParameter", __LINE__, "wasSuccessful");
    }
    if (visitor->wasWritten()) {
        const std::int32_t added = record->getSize();
        stream << *record;
        const std::shared_ptr<VLogger>& logger = serializerLog();
        if (logger->isEnabledFor(VLogger::Trace)) {
            logger->logVARGS(VLogger::Trace, u"ObjSerializer::serializeParameter", __LINE__, u"serialize %s %d",
                             key.toString().c_str(), added);
        }
    }
    return visitor->wasSuccessful();
}

void ObjSerializer::serializeKey(SendStream& stream, const VParamKey& key) const {
    stream << static_cast<std::uint8_t>(key.size());
    for (std::size_t level = 0; level < key.size(); ++level) {
        stream << key.getIdAtLevel(static_cast<VParamKey::Level>(level));
    }
}

bool ObjSerializer::deserialize(RecvStream& stream, ParamObject& object) {
    bool allRead = true;
    while (!stream.isEmpty()) {
        allRead = deserializeParameter(stream, object) && allRead;
    }
    return allRead;
}

void ObjSerializer::deserializeKey(RecvStream& stream, VParamKey& key) const {
    std::uint8_t levels = 0;
    stream >> levels;
    if (levels >= kMaxLevels) {
        VAssertDoAssertion(u"ObjSerializer::deserializeKey", __LINE__, "levels < maxLevel");
    }
    const unsigned count = std::clamp<unsigned>(levels, 1, kMaxLevels);
    std::vector<std::uint16_t> ids(count);
    for (std::uint16_t& id : ids) {
        stream >> id;
    }
    key = VParamKey(ids);
    key.setCurrentLevel(0);
}

void ObjSerializer::peekKey(RecvStream& stream, VParamKey& key) const {
    stream.lock();
    try {
        deserializeKey(stream, key);
    } catch (...) {
        stream.clearLock();
        throw;
    }
    stream.clearLock();
}

bool ObjSerializer::deserializeParameter(RecvStream& stream, ParamObject& object) {
    VParamKey key;
    std::uint16_t size = 0;
    stream.readAllOrNothing([&] {
        deserializeKey(stream, key);
        stream >> size;
        if (stream.getSize() < size) {
            // A value cut short: the record is not there whole, and nothing of it is taken.
            throwRecvStreamException(__FILE__, __LINE__);
        }
    });
    const std::shared_ptr<VLogger>& logger = serializerLog();
    if (logger->isEnabledFor(VLogger::Trace)) {
        logger->logVARGS(VLogger::Trace, u"ObjSerializer::deserializeParameter", __LINE__, u"param %s size %d",
                         key.toString().c_str(), static_cast<int>(size));
    }
    // The value gets a stream of its own and the record is consumed whole, whatever
    // becomes of the value.
    const std::unique_ptr<RecvStream> value = stream.clone(size);
    stream.skipData(size);

    VParamKey lookup(key);
    AbstractParam* target = object.getEditableParam(lookup);
    if (target == nullptr) {
        if (isDeprecated(object, key)) {
            return true;
        }
        const InternationalString message = u"Param " + key.toString() + u" not found when deserializing.";
        VAssertDoAssertion(u"ObjSerializer::deserializeParameter", __LINE__, "false", message.c_str());
        return false;
    }
    const std::unique_ptr<DeserializeVisitor> visitor = createDeserializeVisitor(*value, object);
    if (!visitor) {
        VAssertDoAssertion(u"ObjSerializer::deserializeParameter", __LINE__, "pV != NULL");
        return false;
    }
    target->accept(static_cast<AbstractParamVisitor&>(*visitor));
    if (!visitor->wasSuccessful()) {
        VAssertDoAssertion(u"ObjSerializer::deserializeParameter", __LINE__, "wasSuccessful");
    }
    return visitor->wasSuccessful();
}

std::unique_ptr<SerializeVisitor> ObjSerializer::createSerializeVisitor(SendStream& stream,
                                                                        const AbstractParam* mainParam,
                                                                        const VParamKey& key) const {
    return std::make_unique<SerializeVisitor>(stream, mainParam, key);
}

std::unique_ptr<DeserializeVisitor> ObjSerializer::createDeserializeVisitor(RecvStream& value,
                                                                            ParamObject& target) const {
    return std::make_unique<DeserializeVisitor>(value, target);
}
