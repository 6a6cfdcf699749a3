#include "Utils/Model/Streams/RecvStream.h"

#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/Streams/StreamText.h"
#include "Utils/Model/Base/InternationalString.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

RecvStream::RecvStream() : DelegateStream(std::make_unique<BufferedStream>()) {}

RecvStream::RecvStream(const SendStream& other, std::int32_t n)
    : DelegateStream(std::make_unique<BufferedStream>(other, n)) {}

RecvStream::RecvStream(const StreamBytes& bytes) : DelegateStream(std::make_unique<BufferedStream>(bytes)) {}

RecvStream::RecvStream(VStream* delegate, bool owns) : DelegateStream(delegate, owns) {}

RecvStream::RecvStream(std::unique_ptr<VStream> delegate) : DelegateStream(std::move(delegate)) {}

RecvStream::~RecvStream() = default;

bool RecvStream::isPlainRecvStream() const {
    return typeid(*this) == typeid(RecvStream);
}

void RecvStream::retrieveData(void* out, std::uint32_t n) {
    BufferedStream* buffer = directBuffer();
    if (buffer == nullptr || !buffer->tryRetrieve(out, n)) {
        DelegateStream::retrieveData(out, n);
    }
}

std::unique_ptr<RecvStream> RecvStream::clone(std::int32_t n) const {
    return std::make_unique<RecvStream>(std::make_unique<BufferedStream>(*this, n));
}

void RecvStream::readAString(InternationalString& text) {
    std::uint16_t count = 0;
    *this >> count;
    retrieveString(text, count);
}

void RecvStream::readAStringData(InternationalString& text, std::uint16_t n) {
    retrieveString(text, n);
}

void RecvStream::readWString(InternationalString& text) {
    // The count and its units are one read: when the units are not all there the count
    // goes back as well, so that a receiver waiting for the rest reads again from it.
    readAllOrNothing([this, &text] {
        std::uint16_t count = 0;
        *this >> count;
        readWStringData(text, count);
    });
}

void RecvStream::readWStringData(InternationalString& text, std::uint16_t n) {
    std::vector<char16_t> units(static_cast<std::size_t>(n) + 1, u'\0');
    retrieveWideChars(units.data(), n);
    const auto end = std::find(units.begin(), units.end() - 1, u'\0');
    text.assign(units.begin(), end);
}

void RecvStream::retrieveString(InternationalString& text, std::uint16_t n) {
    // Narrow strings take what is there rather than fail.
    const std::int32_t count = std::min<std::int32_t>(n, getSize());
    StreamBytesPtr bytes = getData(count, true);
    text = StreamText::fromNarrowBytes(bytes->data(), bytes->size());
}

void RecvStream::retrieveWideChars(char16_t* out, std::uint16_t n) {
    retrieveData(out, static_cast<std::uint32_t>(n) * sizeof(char16_t));
}

RecvStream& RecvStream::operator>>(bool& value) {
    std::uint8_t byte = 0;
    readPrimitive(byte);
    value = byte != 0;
    return *this;
}

RecvStream& RecvStream::operator>>(wchar_t& value) {
    std::uint16_t unit = 0;
    readPrimitive(unit);
    value = static_cast<wchar_t>(unit);
    return *this;
}

RecvStream& RecvStream::operator>>(InternationalString& text) {
    readWString(text);
    return *this;
}
