#include "Utils/Model/Language/LanguageStringTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One fault of the file; carries its line number.
struct TableFault {
    std::size_t line;
    std::string text;
};

template <class Number>
bool readNumber(std::string_view text, Number& value) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool readDouble(std::string_view text, double& value) {
    return readNumber(text, value) && std::isfinite(value) && value > 0.0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        if (overlong || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

// The text with its escapes replaced; false on an unknown or unfinished escape.
bool unescape(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

std::vector<InternationalString> splitCodes(std::string_view list) {
    std::vector<InternationalString> codes;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view code = list.substr(start, comma - start);
        if (!code.empty()) {
            codes.push_back(InternationalString::fromUtf8(code));
        }
        start = comma + 1;
    }
    return codes;
}

// The record fields a table must name.
struct RequiredFields {
    bool primaryLanguage = false;
    bool subLanguage = false;
    bool codePage = false;
    bool phoneCode = false;
};

template <class Field>
bool readField(std::string_view value, Field& field, bool& seen) {
    seen = true;
    return readNumber(value, field);
}

bool readDirective(std::string_view name, std::string_view value, LanguageStringTable::Record& record,
                   RequiredFields& required) {
    if (name == "primaryLanguage") {
        return readField(value, record.primaryLanguage, required.primaryLanguage);
    }
    if (name == "subLanguage") {
        return readField(value, record.subLanguage, required.subLanguage);
    }
    if (name == "codePage") {
        return readField(value, record.codePage, required.codePage);
    }
    if (name == "phoneCode") {
        return readField(value, record.phoneCode, required.phoneCode);
    }
    if (name == "sizeRelativeToLatin") {
        return readDouble(value, record.sizeRelativeToLatin);
    }
    if (name == "bytesPerChar") {
        return readNumber(value, record.bytesPerChar) && record.bytesPerChar > 0;
    }
    if (name == "supportedLangCodes") {
        record.supportedLangCodes = splitCodes(value);
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<const LanguageStringTable> LanguageStringTable::parse(std::string_view bytes,
                                                                      InternationalString* problem) {
    auto fail = [problem](const TableFault& fault) -> std::shared_ptr<const LanguageStringTable> {
        if (problem != nullptr) {
            *problem = InternationalString::fromUtf8("line " + std::to_string(fault.line) + ": " + fault.text);
        }
        return nullptr;
    };
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::shared_ptr<LanguageStringTable> table(new LanguageStringTable);
    RequiredFields required;
    std::string text;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        ++lineNumber;
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!isValidUtf8(line)) {
            return fail({lineNumber, "not UTF-8"});
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return fail({lineNumber, "no tab after the number"});
        }
        const std::string_view key = line.substr(0, tab);
        const std::string_view value = line.substr(tab + 1);
        if (key.front() == '@') {
            if (!readDirective(key.substr(1), value, table->m_record, required)) {
                return fail({lineNumber, "unknown or invalid record field " + std::string(key)});
            }
            continue;
        }
        std::uint32_t id = 0;
        if (!readNumber(key, id)) {
            return fail({lineNumber, "invalid text number"});
        }
        if (!unescape(value, text)) {
            return fail({lineNumber, "invalid escape"});
        }
        if (!table->m_strings.emplace(id, InternationalString::fromUtf8(text)).second) {
            return fail({lineNumber, "text number " + std::to_string(id) + " given twice"});
        }
    }
    if (!required.primaryLanguage || !required.subLanguage || !required.codePage || !required.phoneCode) {
        return fail({lineNumber, "the record needs primaryLanguage, subLanguage, codePage and phoneCode"});
    }
    return table;
}

std::optional<InternationalString> LanguageStringTable::findString(std::uint32_t id) const {
    const auto it = m_strings.find(id);
    if (it == m_strings.end()) {
        return std::nullopt;
    }
    return it->second;
}
