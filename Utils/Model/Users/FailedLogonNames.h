#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Failed logons of typed names that belong to no account, counted the way an account counts
// its own ("FailedLogons") and kept with the accounts, so that the lockout does not tell
// which names exist. A name field sometimes receives a password: names are held only as
// keyed digests of their case-folded text, under a random salt kept with them. Only the
// names that failed most recently are kept, at most `capacity` of them.
class FailedLogonNames {
public:
    static constexpr std::size_t capacity = 64;
    static constexpr int maximumCount = 1000;  // as for an account

    // Counts one more failure of the name (ignoring case) and returns its count.
    int record(std::u16string_view name);
    // Forgets the name's failures.
    void clear(std::u16string_view name);
    int count(std::u16string_view name) const;
    std::size_t size() const { return m_entries.size(); }

    // The form kept in the accounts file: empty without names, else the salt and then one
    // "digest:count" per name, least recent first, all in hexadecimal digits and decimal
    // counts separated by spaces.
    std::string toText() const;
    // None for text not of that form.
    static std::optional<FailedLogonNames> fromText(std::string_view text);

private:
    static constexpr std::size_t saltBytes = 16;
    static constexpr std::size_t digestBytes = 16;
    using Salt = std::array<std::uint8_t, saltBytes>;
    using Digest = std::array<std::uint8_t, digestBytes>;

    struct Entry {
        Digest digest;
        int count;
    };

    Digest digestOf(std::u16string_view name) const;
    std::vector<Entry>::iterator find(const Digest& digest);
    std::vector<Entry>::const_iterator find(const Digest& digest) const;

    Salt m_salt{};
    bool m_hasSalt = false;
    std::vector<Entry> m_entries;  // least recently failed first
};
