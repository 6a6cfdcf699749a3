#pragma once

#include "Utils/Model/Streams/RecvStream.h"

// The receive stream of device data: every value of more than one byte comes in most
// significant byte first, and a read that finds fewer bytes than it needs raises
// RecvStreamException and consumes nothing, strings included.
//
// Only typed reads are turned round (retrieveData, through which every extraction of
// RecvStream goes). peekData stays a plain copy of the bytes, because the stream copies
// (appendStream, clone, the buffer's copy constructor) read their source through it and
// must not reverse a whole block.
class CommRecvStream : public RecvStream {
public:
    CommRecvStream();
    // Owns a new buffer holding a copy of the next n unread bytes of other (all when -1).
    CommRecvStream(const SendStream& other, std::int32_t n);
    explicit CommRecvStream(const StreamBytes& bytes);
    CommRecvStream(VStream* delegate, bool owns);
    explicit CommRecvStream(std::unique_ptr<VStream> delegate);
    ~CommRecvStream() override;

    // A new CommRecvStream holding a copy of the next n unread bytes (all when -1).
    std::unique_ptr<RecvStream> clone(std::int32_t n) const override;
    void retrieveData(void* out, std::uint32_t n) override;

protected:
    void retrieveString(InternationalString& text, std::uint16_t n) override;
    void retrieveWideChars(char16_t* out, std::uint16_t n) override;
};
