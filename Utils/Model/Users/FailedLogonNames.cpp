#include "Utils/Model/Users/FailedLogonNames.h"

#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Security/PasswordDigest.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

template <std::size_t N>
void appendHex(std::string& out, const std::array<std::uint8_t, N>& bytes) {
    for (const std::uint8_t byte : bytes) {
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0x0F]);
    }
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> parseHex(std::string_view text) {
    if (text.size() != N * 2) {
        return std::nullopt;
    }
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return bytes;
}

// The next space-separated word of text, taken off its front.
std::string_view takeWord(std::string_view& text) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return word;
}

}  // namespace

FailedLogonNames::Digest FailedLogonNames::digestOf(std::u16string_view name) const {
    PasswordDigest::ensureSodium();
    std::vector<unsigned char> folded;
    folded.reserve(name.size() * 2);
    for (const char16_t unit : name) {
        const char16_t same = UserAccount::foldForComparison(unit);
        folded.push_back(static_cast<unsigned char>(same & 0xFF));
        folded.push_back(static_cast<unsigned char>(same >> 8));
    }
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), folded.data(), folded.size(), m_salt.data(), m_salt.size());
    PasswordDigest::wipe(folded);
    return digest;
}

std::vector<FailedLogonNames::Entry>::const_iterator FailedLogonNames::find(const Digest& digest) const {
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return PasswordDigest::constantTimeEqual(entry.digest.data(), digest.data(), digest.size());
    });
}

std::vector<FailedLogonNames::Entry>::iterator FailedLogonNames::find(const Digest& digest) {
    return m_entries.begin() + (std::as_const(*this).find(digest) - m_entries.cbegin());
}

int FailedLogonNames::record(std::u16string_view name) {
    if (!m_hasSalt) {
        PasswordDigest::ensureSodium();
        randombytes_buf(m_salt.data(), m_salt.size());
        m_hasSalt = true;
    }
    const Digest digest = digestOf(name);
    Entry entry{digest, 0};
    if (const auto it = find(digest); it != m_entries.end()) {
        entry = *it;
        m_entries.erase(it);
    } else if (m_entries.size() >= capacity) {
        m_entries.erase(m_entries.begin());
    }
    entry.count = std::min(entry.count + 1, maximumCount);
    m_entries.push_back(entry);
    return entry.count;
}

void FailedLogonNames::clear(std::u16string_view name) {
    if (m_hasSalt) {
        if (const auto it = find(digestOf(name)); it != m_entries.end()) {
            m_entries.erase(it);
        }
    }
}

int FailedLogonNames::count(std::u16string_view name) const {
    if (!m_hasSalt) {
        return 0;
    }
    const auto it = find(digestOf(name));
    return it != m_entries.end() ? it->count : 0;
}

std::string FailedLogonNames::toText() const {
    std::string text;
    if (m_entries.empty()) {
        return text;
    }
    appendHex(text, m_salt);
    for (const Entry& entry : m_entries) {
        text.push_back(' ');
        appendHex(text, entry.digest);
        text.push_back(':');
        text += std::to_string(entry.count);
    }
    return text;
}

std::optional<FailedLogonNames> FailedLogonNames::fromText(std::string_view text) {
    FailedLogonNames names;
    if (text.empty()) {
        return names;
    }
    const auto salt = parseHex<saltBytes>(takeWord(text));
    if (!salt) {
        return std::nullopt;
    }
    names.m_salt = *salt;
    names.m_hasSalt = true;
    while (!text.empty()) {
        const std::string_view word = takeWord(text);
        const std::size_t colon = word.find(':');
        const auto digest = parseHex<digestBytes>(word.substr(0, colon));
        if (!digest || colon == std::string_view::npos || names.m_entries.size() >= capacity) {
            return std::nullopt;
        }
        const std::string_view number = word.substr(colon + 1);
        int count = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
        if (error != std::errc() || end != number.data() + number.size() || count < 1 || count > maximumCount ||
            names.find(*digest) != names.m_entries.end()) {
            return std::nullopt;
        }
        names.m_entries.push_back({*digest, count});
    }
    return names;
}
