#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "Platform/Registry/RegistryRoots.h"
#include "Utils/Model/Base/InternationalString.h"

// Named values under one key of the registry: numbers, real numbers, flags, texts, lists of
// texts and byte blocks. Every operation opens the key, works and lets go of it again, so an
// object holds nothing open and may be copied and used from several threads. Writes create
// the key path when it is missing; reads never fail loudly, they give the default (or an
// empty result) when the value is missing or does not fit.
class Win32Registry {
public:
    // The longest text, in UTF-16 units before the terminator, that writeString stores.
    static constexpr std::size_t kMaxStringUnits = 511;
    // The result code of a text read into a buffer that is too small.
    static constexpr std::int32_t kErrorInsufficientBuffer = 122;

    Win32Registry(HKEY rootKey, const char16_t* subKey);
    Win32Registry(HKEY rootKey, const InternationalString& subKey);

    bool writeLong(const char16_t* valueName, std::int32_t value) const;
    std::int32_t readLong(const char16_t* valueName, std::int32_t defaultValue) const;
    bool writeBool(const char16_t* valueName, bool value) const;
    bool readBool(const char16_t* valueName, bool defaultValue) const;
    bool writeDouble(const char16_t* valueName, double value) const;
    double readDouble(const char16_t* valueName, double defaultValue) const;

    // False, writing nothing, for a text longer than kMaxStringUnits.
    bool writeString(const char16_t* valueName, const InternationalString& value) const;
    void readString(const char16_t* valueName, InternationalString& out, const char16_t* defaultValue) const;
    // Fills the caller's buffer of bufferUnits units with the stored text, or with the
    // default when the text is missing or does not fit. Whatever is copied is cut to the
    // buffer and always ends with a null unit.
    void readString(const char16_t* valueName, char16_t* buffer, const char16_t* defaultValue,
                    std::int32_t bufferUnits) const;

    bool writeMultiString(const char16_t* valueName, const std::list<InternationalString>& values) const;
    std::list<InternationalString> readMultiString(const char16_t* valueName) const;

    bool writeBinary(const char16_t* valueName, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> readBinary(const char16_t* valueName) const;

    InternationalString getRootSubKey() const { return m_rootSubKey; }
    HKEY getRootKey() const { return m_rootKey; }

private:
    struct ValueLocation {
        InternationalString keyPath;
        InternationalString valueName;
    };

    // Reads find "Sub\\Value" below the sub-key "Sub"; writes and byte-block reads use the
    // name whole.
    ValueLocation locateForRead(const char16_t* valueName) const;
    bool write(const char16_t* valueName, std::uint32_t type, std::vector<std::uint8_t> bytes) const;
    // Reads a fixed-size number: fails when missing or longer than the variable; a shorter
    // value fills only the first bytes.
    bool readFixed(const char16_t* valueName, std::uint8_t* variable, std::size_t size) const;
    // The stored bytes of a value found as reads find it; false when key or value is missing.
    bool readRaw(const char16_t* valueName, std::vector<std::uint8_t>& bytes) const;

    HKEY m_rootKey;
    InternationalString m_rootSubKey;
};
