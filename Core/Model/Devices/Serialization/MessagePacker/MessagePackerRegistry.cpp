#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"

#include "Core/Model/Devices/Serialization/MessagePacker/MessagePacker.h"
#include "Utils/Model/Base/VAssert.h"

MessagePackerRegistry::MessagePackerRegistry() = default;

MessagePackerRegistry::~MessagePackerRegistry() = default;

void MessagePackerRegistry::add(std::unique_ptr<MessagePacker> packer) {
    if (packer == nullptr) {
        VAssertDoAssertion(u"MessagePackerRegistry::add", __LINE__, "pPacker != NULL");
        return;
    }
    const std::int32_t packetId = packer->getPacketId();
    m_messagePackers[packetId] = std::move(packer);
}

const MessagePacker* MessagePackerRegistry::getMessagePacker(std::int32_t packetId) const {
    const auto found = m_messagePackers.find(packetId);
    return found == m_messagePackers.end() ? nullptr : found->second.get();
}

void MessagePackerRegistry::removeById(std::int32_t packetId) {
    const auto found = m_messagePackers.find(packetId);
    if (found == m_messagePackers.end()) {
        VAssertDoAssertion(u"MessagePackerRegistry::removeById", __LINE__, "i != m_messagePackers.end()");
        return;
    }
    m_messagePackers.erase(found);
}
