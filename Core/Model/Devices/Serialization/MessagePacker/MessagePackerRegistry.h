#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <cstdint>
#include <map>
#include <memory>

class MessagePacker;

// The packer of each packet id, registered by the device families while they load and
// looked up by element serialization and event decoding. It owns its packers. Filled on
// the start-up path and only read once connections open, so it takes no locks.
class MessagePackerRegistry : public VSingleton<MessagePackerRegistry> {
    friend class VSingleton<MessagePackerRegistry>;

public:
    using VSingleton<MessagePackerRegistry>::destroy;
    using VSingleton<MessagePackerRegistry>::replace;

    MessagePackerRegistry();
    ~MessagePackerRegistry() override;

    static MessagePackerRegistry& getRegistry() { return getReference(); }

    // Registers the packer under its packet id; a packer already there is deleted. A null
    // packer is refused and reported.
    void add(std::unique_ptr<MessagePacker> packer);
    // Null when no packer has that id; the registry keeps ownership.
    const MessagePacker* getMessagePacker(std::int32_t packetId) const;
    // Deletes the packer of that id; an id without a packer is reported.
    void removeById(std::int32_t packetId);

private:
    std::map<std::int32_t, std::unique_ptr<MessagePacker>> m_messagePackers;
};
