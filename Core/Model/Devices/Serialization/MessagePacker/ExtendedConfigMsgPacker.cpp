#include "Core/Model/Devices/Serialization/MessagePacker/ExtendedConfigMsgPacker.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/Serialization/PrimitiveSerializerRegistry.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <algorithm>

namespace {

std::u16string textOf(const char16_t* text) { return text == nullptr ? std::u16string() : std::u16string(text); }

}  // namespace

ExtendedConfigMsgPacker::ExtendedConfigMsgPacker(std::int32_t packetId, int deviceType,
                                                 std::span<const ExtendedCfgParameterElement> table)
    : MessagePackerImpl(packetId) {
    addCfgParameterIdMap(deviceType, table);
}

void ExtendedConfigMsgPacker::addCfgParameterIdMap(int deviceType,
                                                   std::span<const ExtendedCfgParameterElement> table) {
    if (m_deviceCfgParamMap.contains(deviceType)) {
        return;
    }
    CfgParameterList parameters;
    parameters.reserve(table.size());
    for (const ExtendedCfgParameterElement& row : table) {
        parameters.push_back({row.m_parameterId, row.m_configNumber, textOf(row.m_fieldType),
                              textOf(row.m_serializerName)});
    }
    m_deviceCfgParamMap.emplace(deviceType, std::move(parameters));
}

const std::int32_t* ExtendedConfigMsgPacker::getParameters(int& count) const {
    count = 0;
    return nullptr;
}

void ExtendedConfigMsgPacker::doBuildAndSend(int /*index*/, SendStream& /*stream*/,
                                             const ParamObject& /*object*/) const {
    VAssertDoAssertion(u"ExtendedConfigMsgPacker::doBuildAndSend", __LINE__, "false");
}

void ExtendedConfigMsgPacker::setConfirmationProcessing(SendStream& /*stream*/, int /*deviceType*/) const {}

void ExtendedConfigMsgPacker::doConfirmationProcessing(RecvStream& /*stream*/) const {}

const ExtendedConfigMsgPacker::CfgParameterList* ExtendedConfigMsgPacker::findTable(int deviceType,
                                                                                   const char16_t* function) const {
    if (m_deviceCfgParamMap.empty()) {
        VAssertDoAssertion(function, __LINE__, "!m_deviceCfgParamMap.empty()");
        return nullptr;
    }
    const auto iterConst = m_deviceCfgParamMap.find(deviceType);
    if (iterConst == m_deviceCfgParamMap.end()) {
        VAssertDoAssertion(function, __LINE__, "iterConst != m_deviceCfgParamMap.end()");
        return nullptr;
    }
    return &iterConst->second;
}

void ExtendedConfigMsgPacker::buildAndSendParameter(int /*index*/, SendStream& stream, const AbstractParam* data,
                                                    VParamKey& key, bool flag,
                                                    const FireSystemElement& element) const {
    constexpr const char16_t* function = u"ExtendedConfigMsgPacker::buildAndSendParameter";
    if (data == nullptr) {
        VAssertDoAssertion(function, __LINE__, "pData != NULL");
        return;
    }
    const int deviceType = element.getClassInfo().getId();
    const CfgParameterList* table = findTable(deviceType, function);
    if (table == nullptr) {
        return;
    }
    const auto row = std::find_if(table->begin(), table->end(),
                                  [&](const CfgParameter& p) { return p.parameterId == key.getId(); });
    if (row == table->end()) {
        VAssertDoAssertion(function, __LINE__, "key.getId() == cfgParamMap[i].m_parameterId");
        return;
    }
    const PrimitiveSerializer* serializer =
        PrimitiveSerializerRegistry::getReference().getSerializer(row->serializerName.c_str());
    if (serializer == nullptr) {
        VAssertDoAssertion(function, __LINE__, "pSerializer != NULL");
        return;
    }
    // The packet is built apart and goes out only whole: a refused value leaves no
    // configuration number without its value behind.
    SendStream packet;
    setConfirmationProcessing(packet, deviceType);
    packet << static_cast<std::uint8_t>(row->configNumber);
    if (!serializer->serialize(packet, element, key, flag)) {
        refuseParams({&data->getAbsParamInfo()});
    }
    stream.appendStream(packet, -1);
}

bool ExtendedConfigMsgPacker::doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                                                  std::vector<const AbstractParamInfo*>& badParams) const {
    constexpr const char16_t* function = u"ExtendedConfigMsgPacker::doReceiveAndExtract";
    if (stream.isEmpty()) {
        return false;
    }
    std::uint8_t configNumber = 0;
    try {
        doConfirmationProcessing(stream);
        stream >> configNumber;
    } catch (const BaseException&) {
        return false;
    }
    const CfgParameterList* table = findTable(object.getObjClassInfo().getId(), function);
    if (table == nullptr) {
        return false;
    }
    const auto row = std::find_if(table->begin(), table->end(),
                                  [&](const CfgParameter& p) { return p.configNumber == configNumber; });
    if (row == table->end()) {
        // A parameter this program does not know: the packet is passed over.
        return true;
    }
    const PrimitiveSerializer* serializer =
        PrimitiveSerializerRegistry::getReference().getSerializer(row->serializerName.c_str());
    if (serializer == nullptr) {
        VAssertDoAssertion(function, __LINE__, "pSerializer != NULL");
        return false;
    }
    AbstractParam* param = object.getEditableParam(static_cast<std::uint16_t>(row->parameterId));
    if (param == nullptr) {
        VAssertDoAssertion(function, __LINE__, "pParam != NULL");
        return false;
    }
    auto* device = dynamic_cast<FireSystemElement*>(&object);
    if (device == nullptr) {
        VAssertDoAssertion(function, __LINE__, "pDevice != NULL");
        return false;
    }
    if (stream.getSize() < serializer->getSizeOf()) {
        return false;
    }
    VParamKey key(static_cast<std::uint16_t>(row->parameterId));
    try {
        if (!serializer->deserialize(stream, *device, key)) {
            badParams.push_back(&param->getAbsParamInfo());
        }
    } catch (const BaseException&) {
        return false;
    }
    return true;
}
