#pragma once

#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/Base/VParamKey.h"

#include <map>
#include <span>
#include <string>
#include <vector>

class FireSystemElement;

// One row of a family's table of extended configuration parameters: which parameter goes
// under which configuration number, and the primitive serializer that writes its value.
struct ExtendedCfgParameterElement {
    int m_parameterId;
    // Sent as one byte ahead of the value.
    int m_configNumber;
    // The device's own name of the field's type ("BYTE", "BYTE[15]"), for the reader.
    const char16_t* m_fieldType;
    // The name of the primitive serializer of the value ("UINT8").
    const char16_t* m_serializerName;
    int m_reserved;
};

// The packer of a family's extended-configuration message: each packet carries one
// configuration parameter, a one-byte configuration number followed by the value written
// by the primitive serializer that the device type's table names.
//
// Packets are built one parameter at a time (buildAndSendParameter) and framed by the
// caller; building a whole message is not supported. Reading a packet whose number the
// device type's table lacks changes nothing.
class ExtendedConfigMsgPacker : public MessagePackerImpl {
public:
    ExtendedConfigMsgPacker(std::int32_t packetId, int deviceType, std::span<const ExtendedCfgParameterElement> table);

    // Keeps a copy of the table for the device type, unless the type has one already:
    // the first table stays.
    void addCfgParameterIdMap(int deviceType, std::span<const ExtendedCfgParameterElement> table);

    // Writes the packet of the parameter at `key` of the element, after the confirmation
    // part of the element's device type. A value its field cannot hold raises
    // BadParamsException and nothing is written.
    void buildAndSendParameter(int index, SendStream& stream, const AbstractParam* data, VParamKey& key, bool flag,
                               const FireSystemElement& element) const;

    // No list: the parameters are the tables'.
    const std::int32_t* getParameters(int& count) const override;

protected:
    void doBuildAndSend(int index, SendStream& stream, const ParamObject& object) const override;
    // An empty packet, or one cut short, is not read whole; a value its parameter refuses
    // is named in badParams.
    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& badParams) const override;

    // Hooks for families whose packets carry a confirmation part ahead of the number;
    // nothing here.
    virtual void setConfirmationProcessing(SendStream& stream, int deviceType) const;
    virtual void doConfirmationProcessing(RecvStream& stream) const;

private:
    // A table row with its own copies of the texts, so the family's table need not outlive it.
    struct CfgParameter {
        int parameterId;
        int configNumber;
        std::u16string fieldType;
        std::u16string serializerName;
    };
    using CfgParameterList = std::vector<CfgParameter>;

    // The table of the device type, or null after reporting which precondition failed.
    const CfgParameterList* findTable(int deviceType, const char16_t* function) const;

    std::map<int, CfgParameterList> m_deviceCfgParamMap;
};
