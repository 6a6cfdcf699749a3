#include "Utils/Model/CoreUtils/System/Win32Registry.h"

#include <bit>
#include <cstring>

#include "Platform/Registry/RegistryHive.h"
#include "Platform/Registry/RegistryTypes.h"
#include "Utils/Model/Base/VAssert.h"

namespace {

std::u16string_view nameView(const char16_t* name) {
    return name == nullptr ? std::u16string_view() : std::u16string_view(name);
}

void appendUnits(std::vector<std::uint8_t>& bytes, std::u16string_view text) {
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
}

char16_t unitAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    return static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// The units of stored text bytes up to the first null unit (an odd last byte is no unit).
InternationalString textUpToNull(const std::vector<std::uint8_t>& bytes, std::size_t firstUnit = 0) {
    InternationalString text;
    for (std::size_t i = firstUnit; i < bytes.size() / 2; ++i) {
        const char16_t c = unitAt(bytes, i);
        if (c == 0) {
            break;
        }
        text.push_back(c);
    }
    return text;
}

// Copies as much of the text as fits and always terminates; nothing for an unusable buffer.
void copyTerminated(char16_t* buffer, std::int32_t bufferUnits, std::u16string_view text) {
    if (buffer == nullptr || bufferUnits <= 0) {
        return;
    }
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferUnits) - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = 0;
}

}  // namespace

Win32Registry::Win32Registry(HKEY rootKey, const char16_t* subKey)
    : m_rootKey(rootKey), m_rootSubKey(subKey) {}

Win32Registry::Win32Registry(HKEY rootKey, const InternationalString& subKey)
    : m_rootKey(rootKey), m_rootSubKey(subKey) {}

Win32Registry::ValueLocation Win32Registry::locateForRead(const char16_t* valueName) const {
    const std::u16string_view name = nameView(valueName);
    const std::size_t sep = name.find(u'\\');
    if (sep == std::u16string_view::npos) {
        return {m_rootSubKey, InternationalString(name)};
    }
    return {m_rootSubKey + u"\\" + InternationalString(name.substr(0, sep)),
            InternationalString(name.substr(sep + 1))};
}

bool Win32Registry::write(const char16_t* valueName, std::uint32_t type, std::vector<std::uint8_t> bytes) const {
    return orv::registry::hiveFor(m_rootKey)->writeValue(m_rootSubKey, nameView(valueName),
                                                         RegistryValue{type, std::move(bytes)});
}

bool Win32Registry::readRaw(const char16_t* valueName, std::vector<std::uint8_t>& bytes) const {
    const ValueLocation location = locateForRead(valueName);
    auto value = orv::registry::hiveFor(m_rootKey)->readValue(location.keyPath, location.valueName);
    if (!value) {
        return false;
    }
    bytes = std::move(value->data);
    return true;
}

bool Win32Registry::readFixed(const char16_t* valueName, std::uint8_t* variable, std::size_t size) const {
    std::vector<std::uint8_t> bytes;
    if (!readRaw(valueName, bytes) || bytes.size() > size) {
        return false;
    }
    std::memset(variable, 0, size);
    std::copy(bytes.begin(), bytes.end(), variable);
    return true;
}

bool Win32Registry::writeLong(const char16_t* valueName, std::int32_t value) const {
    const auto bits = static_cast<std::uint32_t>(value);
    return write(valueName, REG_DWORD,
                 {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                  static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
}

std::int32_t Win32Registry::readLong(const char16_t* valueName, std::int32_t defaultValue) const {
    std::uint8_t bytes[4];
    if (!readFixed(valueName, bytes, sizeof bytes)) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
}

bool Win32Registry::writeBool(const char16_t* valueName, bool value) const {
    return writeLong(valueName, value ? 1 : 0);
}

bool Win32Registry::readBool(const char16_t* valueName, bool defaultValue) const {
    std::uint8_t bytes[4];
    if (!readFixed(valueName, bytes, sizeof bytes)) {
        return defaultValue;
    }
    return (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0;
}

bool Win32Registry::writeDouble(const char16_t* valueName, double value) const {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return write(valueName, REG_BINARY, std::move(bytes));
}

double Win32Registry::readDouble(const char16_t* valueName, double defaultValue) const {
    std::uint8_t bytes[8];
    if (!readFixed(valueName, bytes, sizeof bytes)) {
        return defaultValue;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

bool Win32Registry::writeString(const char16_t* valueName, const InternationalString& value) const {
    if (value.size() > kMaxStringUnits) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * (value.size() + 1));
    appendUnits(bytes, value);
    appendUnits(bytes, std::u16string_view(u"", 1));
    return write(valueName, REG_SZ, std::move(bytes));
}

void Win32Registry::readString(const char16_t* valueName, InternationalString& out,
                               const char16_t* defaultValue) const {
    std::vector<std::uint8_t> bytes;
    if (!readRaw(valueName, bytes)) {
        out = InternationalString(defaultValue);
        return;
    }
    out = textUpToNull(bytes);
}

void Win32Registry::readString(const char16_t* valueName, char16_t* buffer, const char16_t* defaultValue,
                               std::int32_t bufferUnits) const {
    std::vector<std::uint8_t> bytes;
    if (readRaw(valueName, bytes)) {
        const std::size_t storedUnits = bytes.size() / 2;
        const InternationalString text = textUpToNull(bytes);
        // The stored size decides as it always did; on top of that the text must leave room
        // for its terminator, so a stored text without one never fills the buffer unended.
        const bool fits = bufferUnits > 0 && storedUnits <= static_cast<std::size_t>(bufferUnits) &&
                          text.size() < static_cast<std::size_t>(bufferUnits);
        if (fits) {
            copyTerminated(buffer, bufferUnits, text);
            return;
        }
        VAssertDoAssertion(u"Win32Registry::readString", __LINE__, "false");
    }
    copyTerminated(buffer, bufferUnits, nameView(defaultValue));
}

bool Win32Registry::writeMultiString(const char16_t* valueName, const std::list<InternationalString>& values) const {
    std::vector<std::uint8_t> bytes;
    for (const InternationalString& value : values) {
        appendUnits(bytes, value);
        appendUnits(bytes, std::u16string_view(u"", 1));
    }
    appendUnits(bytes, std::u16string_view(u"", 1));
    if (values.empty()) {
        appendUnits(bytes, std::u16string_view(u"", 1));
    }
    return write(valueName, REG_MULTI_SZ, std::move(bytes));
}

std::list<InternationalString> Win32Registry::readMultiString(const char16_t* valueName) const {
    std::list<InternationalString> result;
    std::vector<std::uint8_t> bytes;
    if (!readRaw(valueName, bytes) || bytes.empty()) {
        return result;
    }
    // Four zero bytes more, so a list stored without its final null units still ends.
    bytes.resize(bytes.size() + 4, 0);
    std::size_t unit = 0;
    const std::size_t units = bytes.size() / 2;
    while (unit < units) {
        InternationalString text = textUpToNull(bytes, unit);
        if (text.empty()) {
            break;
        }
        unit += text.size() + 1;
        result.push_back(std::move(text));
    }
    return result;
}

bool Win32Registry::writeBinary(const char16_t* valueName, const std::vector<std::uint8_t>& bytes) const {
    return write(valueName, REG_BINARY, bytes);
}

std::vector<std::uint8_t> Win32Registry::readBinary(const char16_t* valueName) const {
    auto value = orv::registry::hiveFor(m_rootKey)->readValue(m_rootSubKey, nameView(valueName));
    if (!value) {
        return {};
    }
    return std::move(value->data);
}
