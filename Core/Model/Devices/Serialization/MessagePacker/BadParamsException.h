#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

#include <cstdint>
#include <vector>

class AbstractParamInfo;

// The parameters of one message that its packer could not store or send, gathered so the
// whole message is refused at once. The message names the packet and each parameter on a
// line of its own, in the order they were rejected.
class BadParamsException : public BaseException {
public:
    BadParamsException(std::vector<const AbstractParamInfo*> badParams, std::int32_t packetId);

    const std::vector<const AbstractParamInfo*>& getBadParams() const { return m_badParams; }
    std::int32_t getPacketId() const { return m_packetId; }

    const char16_t* getExceptionName() const override;

private:
    std::vector<const AbstractParamInfo*> m_badParams;
    std::int32_t m_packetId;
};
