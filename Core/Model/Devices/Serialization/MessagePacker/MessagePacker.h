#pragma once

#include <cstdint>
#include <vector>

class AbstractParamInfo;
class ParamObject;
class RecvStream;
class SendStream;

// Converts between one kind of device message, named by its 16-bit packet id, and the
// parameters of a parameter object. One instance serves every element and every call: a
// packer keeps no state besides its packet id, so its operations are const.
//
// Concrete packers fill a zeroed wire structure field by field and write it out; reading,
// they take the structure whole (a RecvStreamException from the stream becomes false) and
// store each field, naming every parameter that refused its value in badParams.
class MessagePacker {
public:
    explicit MessagePacker(std::int32_t packetId) : m_packetId(packetId) {}
    MessagePacker(const MessagePacker&) = default;
    MessagePacker(MessagePacker&&) noexcept = default;
    MessagePacker& operator=(const MessagePacker&) = delete;
    MessagePacker& operator=(MessagePacker&&) = delete;
    virtual ~MessagePacker();

    std::int32_t getPacketId() const { return m_packetId; }

    // Writes record `index` of the message (packers of single-record messages ignore it).
    // A value the message cannot carry raises BadParamsException; nothing is sent cut down.
    void buildAndSend(int index, SendStream& stream, const ParamObject& object) const {
        doBuildAndSend(index, stream, object);
    }

    // Reads one message into the object. Rejected parameters raise BadParamsException,
    // even when the message was also short; a short or unreadable message with no rejected
    // parameter raises RecvStreamException. Values stored before the throw stay stored.
    virtual void receiveAndExtract(RecvStream& stream, ParamObject& object) const;

    // The ids of the parameters this packer fills, `count` of them; null or count 0 when
    // the packer keeps no such list.
    virtual const std::int32_t* getParameters(int& count) const = 0;

protected:
    virtual void doBuildAndSend(int index, SendStream& stream, const ParamObject& object) const = 0;
    virtual bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                                     std::vector<const AbstractParamInfo*>& badParams) const = 0;

    // Refuses the message being built because of these parameters.
    [[noreturn]] void refuseParams(std::vector<const AbstractParamInfo*> badParams) const;

private:
    std::int32_t m_packetId;
};
