#include "Utils/Model/Streams/SendStream.h"

#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/StreamText.h"
#include "Utils/Model/Base/InternationalString.h"

#include <algorithm>
#include <typeinfo>

SendStream::SendStream() : DelegateStream(std::make_unique<BufferedStream>()) {}

SendStream::SendStream(const RecvStream& other, std::int32_t n)
    : DelegateStream(std::make_unique<BufferedStream>(other, n)) {}

SendStream::SendStream(VStream* delegate, bool owns) : DelegateStream(delegate, owns) {}

SendStream::SendStream(std::unique_ptr<VStream> delegate) : DelegateStream(std::move(delegate)) {}

SendStream::~SendStream() = default;

bool SendStream::isPlainSendStream() const {
    return typeid(*this) == typeid(SendStream);
}

std::unique_ptr<SendStream> SendStream::clone() const {
    return std::make_unique<SendStream>();
}

void SendStream::appendPrimitive(const void* value, std::int32_t size) {
    if (size > 0) {
        appendData(value, static_cast<std::uint32_t>(size));
    }
}

void SendStream::writeAString(const InternationalString& text) {
    const bool wide = !StreamText::isNarrowable(text);
    const std::string bytes =
        StreamText::toNarrowBytes(wide ? text.substr(0, fittingUnits(text, maxCount / 2)) : text);
    // A longer text is cut to what the 16-bit count can say, not wrapped around it.
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size(), maxCount));
    *this << count;
    appendData(bytes.data(), count);
}

std::size_t SendStream::fittingUnits(const InternationalString& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    // Never between the two halves of a surrogate pair.
    const char16_t last = text[limit - 1];
    return (last >= 0xD800 && last <= 0xDBFF) ? limit - 1 : limit;
}

void SendStream::writeWString(const InternationalString& text) {
    // A longer text is cut to what the 16-bit count can say, not wrapped around it.
    const auto count = static_cast<std::uint16_t>(fittingUnits(text, maxCount));
    *this << count;
    writeWStringData(text, count);
}

void SendStream::writeWStringData(const InternationalString& text, std::uint16_t n) {
    const std::size_t written = std::min<std::size_t>(n, text.size());
    if (BufferedStream* buffer = directBuffer()) {
        // The field's size is known: the units go into storage grown once.
        buffer->reserveForAppend(static_cast<std::uint32_t>(n) * sizeof(char16_t));
    }
    for (std::size_t i = 0; i < written; ++i) {
        *this << text[i];
    }
    if (written < n) {
        const StreamBytes zeros((n - written) * sizeof(char16_t), 0);
        appendData(zeros);
    }
}

SendStream& SendStream::operator<<(bool value) {
    return writePrimitive(static_cast<std::uint8_t>(value ? 1 : 0));
}

SendStream& SendStream::operator<<(const InternationalString& text) {
    writeWString(text);
    return *this;
}

SendStream& SendStream::operator<<(const char16_t* text) {
    writeWString(InternationalString(text));
    return *this;
}

SendStream& SendStream::operator<<(const VStream& other) {
    appendStream(other, -1);
    return *this;
}

void SendStream::flushTo(StreamBytes& out) {
    if (getSize() == 0) {
        return;
    }
    StreamBytesPtr bytes = getData(-1, true);
    if (out.empty()) {
        out.swap(*bytes);
    } else {
        out.insert(out.end(), bytes->begin(), bytes->end());
    }
}

void SendStream::getDataAsString(std::u16string& out) const {
    const std::int32_t size = getSize();
    const std::uint8_t* bytes = getRawDataPtr();
    out.reserve(out.size() + static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        out.push_back(static_cast<char16_t>(bytes[i]));
    }
}
