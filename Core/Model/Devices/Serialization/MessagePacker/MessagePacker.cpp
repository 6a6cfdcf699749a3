#include "Core/Model/Devices/Serialization/MessagePacker/MessagePacker.h"

#include "Core/Model/Devices/Serialization/MessagePacker/BadParamsException.h"
#include "Utils/Model/Streams/RecvStreamException.h"

MessagePacker::~MessagePacker() = default;

void MessagePacker::receiveAndExtract(RecvStream& stream, ParamObject& object) const {
    std::vector<const AbstractParamInfo*> badParams;
    const bool readWhole = doReceiveAndExtract(stream, object, badParams);
    // Rejected values say more than a short message does, so they win.
    if (!badParams.empty()) {
        refuseParams(std::move(badParams));
    }
    if (!readWhole) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
}

void MessagePacker::refuseParams(std::vector<const AbstractParamInfo*> badParams) const {
    throw markThrowPoint(BadParamsException(std::move(badParams), m_packetId), u"MessagePacker", __LINE__);
}
