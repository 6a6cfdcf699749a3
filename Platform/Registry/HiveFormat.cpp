#include "Platform/Registry/HiveFormat.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "Platform/Registry/RegistryNames.h"

namespace orv::registry {

namespace {

constexpr std::uint8_t kMagic[8] = {'O', 'R', 'V', 'H', 'I', 'V', 'E', 0};

class Writer {
public:
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void text(std::u16string_view t) {
        u32(static_cast<std::uint32_t>(t.size()));
        for (char16_t c : t) {
            m_bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            m_bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    }
    void raw(std::span<const std::uint8_t> data) { m_bytes.insert(m_bytes.end(), data.begin(), data.end()); }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    bool u32(std::uint32_t& v) {
        if (remaining() < 4) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(m_bytes[m_pos + i]) << (8 * i);
        }
        m_pos += 4;
        return true;
    }
    bool text(InternationalString& t, std::size_t maxUnits) {
        std::uint32_t units = 0;
        if (!u32(units) || units > maxUnits || remaining() / 2 < units) {
            return false;
        }
        t.resize(units);
        for (std::uint32_t i = 0; i < units; ++i) {
            t[i] = static_cast<char16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
            m_pos += 2;
        }
        return true;
    }
    bool raw(std::vector<std::uint8_t>& data, std::size_t maxBytes) {
        std::uint32_t size = 0;
        if (!u32(size) || size > maxBytes || remaining() < size) {
            return false;
        }
        data.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos),
                    m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos + size));
        m_pos += size;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

std::uint32_t crcOf(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes 32-bit lengths; the hive is far below that, but feed it in pieces anyway.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t piece = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        crc = crc32(crc, bytes.data() + done, static_cast<uInt>(piece));
        done += piece;
    }
    return static_cast<std::uint32_t>(crc);
}

// Reads one key record. The parent of the key must already be there: a file can then
// never make the reader build more than it holds, however deep its paths.
bool decodeKey(Reader& in, HiveContents& contents, bool& rootRead) {
    InternationalString path;
    std::uint32_t valueCount = 0;
    if (!in.text(path, kMaxKeyPathUnits) || !in.u32(valueCount)) {
        return false;
    }
    // Each value needs at least its three length/type fields.
    if (valueCount > in.remaining() / 12) {
        return false;
    }
    InternationalString normalised = normaliseKeyPath(path);
    if (!isStorableKeyPath(normalised)) {
        return false;
    }
    InternationalString folded = foldCase(normalised);
    HiveKey* key = nullptr;
    if (folded.empty()) {
        if (rootRead) {
            return false;  // the root twice
        }
        rootRead = true;
        key = &contents.keys.at(folded);
    } else {
        const std::size_t separator = folded.rfind(u'\\');
        const InternationalString parent(
            folded.substr(0, separator == InternationalString::npos ? 0 : separator));
        if (!contents.keys.contains(parent)) {
            return false;
        }
        auto [added, inserted] = contents.keys.try_emplace(std::move(folded));
        if (!inserted) {
            return false;  // the same key twice
        }
        key = &added->second;
        key->path = std::move(normalised);
    }
    for (std::uint32_t i = 0; i < valueCount; ++i) {
        RegistryNamedValue value;
        if (!in.text(value.name, kMaxValueNameUnits) || !in.u32(value.value.type) ||
            !in.raw(value.value.data, kMaxValueDataBytes)) {
            return false;
        }
        if (!key->values.emplace(foldCase(value.name), std::move(value)).second) {
            return false;
        }
    }
    return true;
}

}  // namespace

HiveContents::HiveContents() { keys.emplace(InternationalString(), HiveKey{}); }

bool isStorableKeyPath(std::u16string_view normalisedPath) {
    if (normalisedPath.size() > kMaxKeyPathUnits) {
        return false;
    }
    if (normalisedPath.empty()) {
        return true;  // the root
    }
    std::size_t levels = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(normalisedPath.find(u'\\', start), normalisedPath.size());
        if (++levels > kMaxKeyDepth || end - start > kMaxKeyNameUnits) {
            return false;
        }
        if (end == normalisedPath.size()) {
            return true;
        }
        start = end + 1;
    }
}

HiveKey& HiveContents::createKey(const InternationalString& normalisedPath) {
    const InternationalString folded = foldCase(normalisedPath);
    auto found = keys.find(folded);
    if (found != keys.end()) {
        return found->second;
    }
    if (!normalisedPath.empty()) {
        createKey(parentKeyPath(normalisedPath));
    }
    HiveKey& key = keys[folded];
    key.path = normalisedPath;
    return key;
}

std::vector<std::uint8_t> encodeHive(const HiveContents& contents) {
    Writer out;
    out.raw(kMagic);
    out.u32(kHiveFormatVersion);
    out.u32(static_cast<std::uint32_t>(contents.keys.size()));
    for (const auto& [folded, key] : contents.keys) {
        out.text(key.path);
        out.u32(static_cast<std::uint32_t>(key.values.size()));
        for (const auto& [foldedName, value] : key.values) {
            out.text(value.name);
            out.u32(value.value.type);
            out.u32(static_cast<std::uint32_t>(value.value.data.size()));
            out.raw(value.value.data);
        }
    }
    out.u32(crcOf(out.bytes()));
    return std::move(out.bytes());
}

std::optional<HiveContents> decodeHive(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof(kMagic) + 12 || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    Reader trailer(bytes.last(4));
    std::uint32_t storedCrc = 0;
    if (!trailer.u32(storedCrc) || storedCrc != crcOf(body)) {
        return std::nullopt;
    }
    Reader in(body.subspan(sizeof(kMagic)));
    std::uint32_t version = 0;
    std::uint32_t keyCount = 0;
    if (!in.u32(version) || version != kHiveFormatVersion || !in.u32(keyCount)) {
        return std::nullopt;
    }
    // Each key needs at least its two length fields.
    if (keyCount > in.remaining() / 8) {
        return std::nullopt;
    }
    HiveContents contents;
    bool rootRead = false;
    for (std::uint32_t i = 0; i < keyCount; ++i) {
        if (!decodeKey(in, contents, rootRead)) {
            return std::nullopt;
        }
    }
    if (in.remaining() != 0) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace orv::registry
