// Receive streams: every read of Utils/Model/Streams on bytes from outside, in any order,
// with bytes arriving in the middle and marks taken and rewound, on a plain stream and on
// one that reads its numbers its own way (as a big-endian stream does).
//
// Input: a flags byte (bit 0: the stream with its own retrieveData; bits 1-7: how many of
// the last data bytes arrive only at "arrive" operations), a count byte n, n operation
// bytes (an operation that takes a length takes the operation byte after it), the data.
//
// Besides the sanitizers it checks the stream's own rules: a read of one value or one
// string that fails consumes nothing, looking never consumes, and a rewound mark gives
// back every byte read since it was taken.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/StreamOperations.h"

#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/Streams/ByteSwap.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using orv::fuzz::InputReader;
using namespace orv::fuzz::stream;
using orv::fuzz::require;

class SwappingRecvStream : public RecvStream {
public:
    using RecvStream::RecvStream;
    void retrieveData(void* out, std::uint32_t n) override {
        RecvStream::retrieveData(out, n);
        ByteSwap::swap(out, static_cast<int>(n));
    }
};

class Session {
public:
    Session(RecvStream& in, std::span<const std::uint8_t> later) : m_in(in), m_later(later) {}

    void run(InputReader& ops) {
        // Once the stream is empty with nothing more to come and no mark to go back to,
        // every further read can only fail.
        while (!ops.empty() && (m_in.getSize() > 0 || !m_later.empty() || !m_marks.empty())) {
            const auto op = static_cast<Operation>(ops.byte() % operationCount);
            const std::int32_t sizeBefore = m_in.getSize();
            try {
                apply(op, ops);
            } catch (const RecvStreamException&) {
                require(m_in.getSize() == sizeBefore,
                        "a failed read consumed bytes");
            }
        }
        while (!m_marks.empty()) {
            rewind();
        }
    }

private:
    struct Mark {
        std::int32_t size;
        std::size_t arrived;
    };

    template <class T>
    void read() {
        T value{};
        m_in >> value;
    }

    void apply(Operation op, InputReader& ops) {
        InternationalString text;
        switch (op) {
            case readBool:
                return read<bool>();
            case readChar:
                return read<char>();
            case readSignedChar:
                return read<signed char>();
            case readUnsignedChar:
                return read<unsigned char>();
            case readShort:
                return read<short>();
            case readUnsignedShort:
                return read<unsigned short>();
            case readInt:
                return read<int>();
            case readUnsignedInt:
                return read<unsigned int>();
            case readLong:
                return read<long>();
            case readUnsignedLong:
                return read<unsigned long>();
            case readLongLong:
                return read<long long>();
            case readUnsignedLongLong:
                return read<unsigned long long>();
            case readFloat:
                return read<float>();
            case readDouble:
                return read<double>();
            case readChar16:
                return read<char16_t>();
            case readWideChar:
                return read<wchar_t>();
            case readText:
                return read<InternationalString>();
            case readAString:
                return m_in.readAString(text);
            case readAStringData:
                return m_in.readAStringData(text, ops.byte());
            case readWString:
                return m_in.readWString(text);
            case readWStringData:
                return m_in.readWStringData(text, ops.byte());
            case readVersion:
                return read<VersionType>();
            case readDate:
                return read<DateOnlyType>();
            case readWireTime:
                return read<v_time>();
            case readWireVersion:
                return read<v_version>();
            case readWireAddress:
                return read<v_address>();
            case readTypeVer:
                return read<TypeVer>();
            case readTime:
                return read<TimeType>();
            case cloneBytes:
                return look(ops.byte(), [this](std::int32_t n) { m_in.clone(n)->getData(-1, true); });
            case getBytes:
                return look(ops.byte(), [this](std::int32_t n) { m_in.getData(n, false); });
            case takeBytes:
                m_in.getData(length(ops.byte()), true);
                return;
            case skipBytes:
                return m_in.skipData(length(ops.byte()));
            case peekBytes:
                return peek(ops.byte());
            case takeMark:
                m_marks.push_back({m_in.getSize(), m_arrived});
                return m_in.lock();
            case rewindMark:
                return m_marks.empty() ? void() : rewind();
            case arrive:
            case operationCount:
                return arriveSome();
        }
    }

    // 255 stands for "every unread byte".
    static std::int32_t length(std::uint8_t byte) { return byte == 255 ? -1 : byte; }

    template <class Look>
    void look(std::uint8_t byte, Look&& lookAt) {
        const std::int32_t before = m_in.getSize();
        lookAt(length(byte));
        require(m_in.getSize() == before, "looking at the stream consumed bytes");
    }

    void peek(std::uint8_t n) {
        std::array<std::uint8_t, 255> bytes{};
        const std::int32_t before = m_in.getSize();
        m_in.peekData(bytes.data(), n);
        require(m_in.getSize() == before, "peeking consumed bytes");
    }

    void rewind() {
        const Mark mark = m_marks.back();
        m_marks.pop_back();
        m_in.clearLock();
        const auto arrivedSince = static_cast<std::int32_t>(m_arrived - mark.arrived);
        require(m_in.getSize() == mark.size + arrivedSince, "a rewound mark did not give back what was read");
    }

    void arriveSome() {
        const std::size_t n = std::min<std::size_t>(m_later.size(), 1 + m_later.size() / 2);
        const std::int32_t before = m_in.getSize();
        m_in.appendData(m_later.data(), static_cast<std::uint32_t>(n));
        m_later = m_later.subspan(n);
        m_arrived += n;
        require(m_in.getSize() == before + static_cast<std::int32_t>(n), "arrived bytes are not all there");
    }

    RecvStream& m_in;
    std::span<const std::uint8_t> m_later;
    std::size_t m_arrived = 0;
    std::vector<Mark> m_marks;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::uint8_t flags = input.byte();
    InputReader ops(input.take(input.byte()));
    const std::span<const std::uint8_t> bytes = input.rest();
    const std::size_t later = std::min<std::size_t>(flags >> 1, bytes.size());
    const StreamBytes first(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(later));
    std::unique_ptr<RecvStream> in = (flags & swappingStream) != 0
                                         ? std::make_unique<SwappingRecvStream>(first)
                                         : std::make_unique<RecvStream>(first);
    Session(*in, bytes.last(later)).run(ops);
    return 0;
}
