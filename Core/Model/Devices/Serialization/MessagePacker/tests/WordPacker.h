#pragma once

#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/AbstractParam.h"

#include <cstdint>
#include <optional>
#include <vector>

// A message of one unsigned 16-bit field holding one integer parameter: the smallest real
// packer, for tests that need messages on the wire rather than packers' details.
class WordPacker : public MessagePackerImpl {
public:
    WordPacker(std::int32_t packetId, std::uint16_t paramId) : MessagePackerImpl(packetId), m_paramId(paramId) {}
    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        const AbstractParam& param = *object.getParam(m_paramId);
        const std::optional<std::int32_t> value = intFromData(param, 2, "unsigned short");
        if (!value) {
            refuseParams({&param.getAbsParamInfo()});
        }
        stream << static_cast<std::uint16_t>(*value);
    }
    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& badParams) const override {
        std::uint16_t field = 0;
        try {
            stream >> field;
        } catch (const RecvStreamException&) {
            return false;
        }
        AbstractParam& param = *object.getEditableParam(m_paramId);
        if (!dataFromInt(param, field)) {
            badParams.push_back(&param.getAbsParamInfo());
        }
        return true;
    }

private:
    std::uint16_t m_paramId;
};
