#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

std::atomic<std::uint16_t> g_currentCodePage{1252};
std::atomic<std::uint16_t> g_systemAnsiCodePage{1252};

constexpr std::uint16_t kUtf8CodePage = 65001;

std::string iconvName(std::uint16_t codePage) {
    switch (codePage) {
        case kUtf8CodePage: return "UTF-8";
        case 20127: return "ASCII";
        case 28591: return "ISO-8859-1";
        case 28592: return "ISO-8859-2";
        case 28595: return "ISO-8859-5";
        case 28597: return "ISO-8859-7";
        case 28599: return "ISO-8859-9";
        case 28605: return "ISO-8859-15";
        case 20866: return "KOI8-R";
        case 936: return "GBK";
        case 950: return "BIG5";
        default: return "CP" + std::to_string(codePage);
    }
}

// One iconv descriptor for a direction, opened for each conversion and always closed.
class IconvHandle {
public:
    IconvHandle(const std::string& to, const std::string& from) : m_handle(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (valid()) {
            iconv_close(m_handle);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_handle; }

private:
    iconv_t m_handle;
};

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::u16string_view untilNull(const char16_t* text) {
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

void setCurrentCodePage(std::uint16_t codePage) { g_currentCodePage.store(codePage, std::memory_order_relaxed); }
std::uint16_t getCurrentCodePage() { return g_currentCodePage.load(std::memory_order_relaxed); }
void setSystemAnsiCodePage(std::uint16_t codePage) { g_systemAnsiCodePage.store(codePage, std::memory_order_relaxed); }
std::uint16_t getSystemAnsiCodePage() { return g_systemAnsiCodePage.load(std::memory_order_relaxed); }

bool isLeadByteOf(std::uint16_t codePage, unsigned char byte) {
    switch (codePage) {
        case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950: return byte >= 0x81 && byte <= 0xFE;
        default: return false;
    }
}

void asciiStrToIntl(const char* text, InternationalString& out) {
    out.clear();
    if (text == nullptr) {
        return;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        out += static_cast<char16_t>(static_cast<unsigned char>(*p));
    }
}

InternationalString asciiStrToIntl(const char* text) {
    InternationalString out;
    asciiStrToIntl(text, out);
    return out;
}

void intlStrToAscii(const char16_t* text, std::string& out) {
    out.clear();
    const std::u16string_view units = untilNull(text);
    if (units.empty()) {
        return;
    }
    IconvHandle converter(iconvName(getCurrentCodePage()), "UTF-16LE");
    if (!converter.valid()) {
        return;
    }
    // Room for the longest result: a double-byte code page needs two bytes per unit, and
    // UTF-8 three (four per surrogate pair).
    std::string buffer(units.size() * 3 + 4, '\0');
    char* input = const_cast<char*>(reinterpret_cast<const char*>(units.data()));
    std::size_t inputLeft = units.size() * sizeof(char16_t);
    char* output = buffer.data();
    std::size_t outputLeft = buffer.size();
    while (inputLeft > 0) {
        if (iconv(converter.get(), &input, &inputLeft, &output, &outputLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if ((errno != EILSEQ && errno != EINVAL) || outputLeft == 0) {
            out.clear();
            return;
        }
        // A unit (or pair) without a mapping: the default character, then go on after it.
        const auto* unit = reinterpret_cast<const char16_t*>(input);
        std::size_t skip = sizeof(char16_t);
        if (inputLeft >= 2 * sizeof(char16_t) && isHighSurrogate(unit[0]) && isLowSurrogate(unit[1])) {
            skip = 2 * sizeof(char16_t);
        }
        *output++ = '?';
        --outputLeft;
        input += std::min(skip, inputLeft);
        inputLeft -= std::min(skip, inputLeft);
    }
    buffer.resize(static_cast<std::size_t>(output - buffer.data()));
    out.assign(buffer.c_str());  // up to the first null, as the result is defined
}

std::string intlStrToAscii(const char16_t* text) {
    std::string out;
    intlStrToAscii(text, out);
    return out;
}

std::string getAsciiString(const char16_t* text) { return intlStrToAscii(text); }

InternationalString multiByteToIntl(const char* text) {
    if (text == nullptr) {
        return InternationalString();
    }
    const std::string_view bytes(text);
    const std::uint16_t systemCodePage = getSystemAnsiCodePage();
    bool hasLeadByte = false;
    for (char byte : bytes) {
        if (isLeadByteOf(systemCodePage, static_cast<unsigned char>(byte))) {
            hasLeadByte = true;
            break;
        }
    }
    if (!hasLeadByte) {
        return asciiStrToIntl(text);
    }
    IconvHandle converter("UTF-16LE", iconvName(getCurrentCodePage()));
    if (!converter.valid()) {
        return InternationalString();
    }
    std::u16string buffer(bytes.size() + 1, u'\0');
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    char* output = reinterpret_cast<char*>(buffer.data());
    std::size_t outputLeft = buffer.size() * sizeof(char16_t);
    while (inputLeft > 0) {
        if (iconv(converter.get(), &input, &inputLeft, &output, &outputLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if ((errno != EILSEQ && errno != EINVAL) || outputLeft < sizeof(char16_t)) {
            return InternationalString();
        }
        // A byte that starts no valid character: U+FFFD, then go on after it.
        const char16_t replacement = 0xFFFD;
        std::memcpy(output, &replacement, sizeof replacement);
        output += sizeof(char16_t);
        outputLeft -= sizeof(char16_t);
        ++input;
        --inputLeft;
    }
    buffer.resize(static_cast<std::size_t>(output - reinterpret_cast<char*>(buffer.data())) / sizeof(char16_t));
    return InternationalString(std::move(buffer));
}

std::string getUTF8FromUnicodeString(const char16_t* text) { return toUtf8(untilNull(text)); }

std::string getUTF8FromUnicodeString(const InternationalString& text) { return getUTF8FromUnicodeString(text.c_str()); }

InternationalString getUnicodeFromUTF8String(const char* text) {
    return text != nullptr ? InternationalString::fromUtf8(text) : InternationalString();
}

bool isAsciiStr(const InternationalString& text) {
    return static_cast<std::size_t>(getAsciiStrLen(text)) == text.size();
}

bool isAsciiStr(const char16_t* text) {
    for (const char16_t unit : untilNull(text)) {
        if (unit >= 256) {
            return false;
        }
    }
    return true;
}

int getAsciiStrLen(const InternationalString& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] < 256) {
        ++count;
    }
    return static_cast<int>(count);
}
