#include "Utils/Model/XML/XMLSaxParser.h"

#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/XML/XMLLog.h"
#include "Utils/Model/XML/XMLTreeAssembler.h"

#include <climits>
#include <optional>
#include <string_view>
#include <expat.h>

namespace {

// Expat's own buffer is filled straight from the file in pieces of this size.
constexpr int kReadChunk = 64 * 1024;

InternationalString fromAsciiText(const char* text) {
    return text == nullptr ? InternationalString() : InternationalString::fromAscii(text);
}

}  // namespace

void XMLSaxParser::ParserDeleter::operator()(XML_ParserStruct* parser) const noexcept { XML_ParserFree(parser); }

XMLSaxParser::XMLSaxParser(XMLSaxListener& listener) : m_pListener(&listener), m_parser(XML_ParserCreate(nullptr)) {
    if (!m_parser) {
        return;
    }
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), &XMLSaxParser::startElementHandler, &XMLSaxParser::endElementHandler);
    XML_SetCharacterDataHandler(m_parser.get(), &XMLSaxParser::characterDataHandler);
}

XMLSaxParser::XMLSaxParser(XMLTreeAssembler& assembler)
    : m_pAssembler(&assembler), m_parser(XML_ParserCreate(nullptr)) {
    if (!m_parser) {
        return;
    }
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), &XMLSaxParser::assemblerStartHandler, &XMLSaxParser::assemblerEndHandler);
    XML_SetCharacterDataHandler(m_parser.get(), &XMLSaxParser::assemblerTextHandler);
}

bool XMLSaxParser::enterElement() {
    if (++m_depth > kMaxDepth) {
        m_tooDeep = true;
        XML_StopParser(m_parser.get(), XML_FALSE);
        return false;
    }
    return true;
}

void XMLSaxParser::assemblerStartHandler(void* userData, const char* name, const char** attributes) {
    auto& self = *static_cast<XMLSaxParser*>(userData);
    if (!self.enterElement()) {
        return;
    }
    InternationalString elementName;
    appendUtf16FromUtf8(elementName, name);
    XMLNode::AttributeMap attributeMap;
    for (const char** attribute = attributes; attribute[0] != nullptr && attribute[1] != nullptr; attribute += 2) {
        InternationalString attributeName;
        appendUtf16FromUtf8(attributeName, attribute[0]);
        InternationalString attributeValue;
        appendUtf16FromUtf8(attributeValue, attribute[1]);
        attributeMap.insert_or_assign(std::move(attributeName), std::move(attributeValue));
    }
    self.m_pAssembler->openElement(std::move(elementName), std::move(attributeMap));
}

void XMLSaxParser::assemblerEndHandler(void* userData, const char* /*name*/) {
    auto& self = *static_cast<XMLSaxParser*>(userData);
    --self.m_depth;
    self.m_pAssembler->closeElement();
}

void XMLSaxParser::assemblerTextHandler(void* userData, const char* text, int length) {
    auto& self = *static_cast<XMLSaxParser*>(userData);
    if (length > 0) {
        appendUtf16FromUtf8(self.m_pAssembler->textBuffer(), std::string_view(text, static_cast<std::size_t>(length)));
    }
}

XMLSaxParser::~XMLSaxParser() = default;

void XMLSaxParser::startElementHandler(void* userData, const char* name, const char** attributes) {
    auto& self = *static_cast<XMLSaxParser*>(userData);
    if (!self.enterElement()) {
        return;
    }
    // Every name and value goes into one buffer, each followed by a null unit; the
    // pointers are taken once the buffer has stopped growing.
    self.m_text.clear();
    self.m_offsets.clear();
    self.m_offsets.push_back(0);
    appendUtf16FromUtf8(self.m_text, name);
    self.m_text.push_back(u'\0');
    for (const char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        if (attribute[1] == nullptr) {
            VAssertDoAssertion(u"startElement", __LINE__, "pAttrName != NULL && pAttrValue != NULL");
            break;
        }
        for (int k = 0; k < 2; ++k) {
            self.m_offsets.push_back(self.m_text.size());
            appendUtf16FromUtf8(self.m_text, attribute[k]);
            self.m_text.push_back(u'\0');
        }
    }
    self.m_attributes.clear();
    const char16_t* base = self.m_text.c_str();
    for (std::size_t k = 1; k + 1 < self.m_offsets.size(); k += 2) {
        self.m_attributes.emplace_back(base + self.m_offsets[k], base + self.m_offsets[k + 1]);
    }
    self.m_pListener->startElement(base, self.m_attributes);
}

void XMLSaxParser::endElementHandler(void* userData, const char* name) {
    auto& self = *static_cast<XMLSaxParser*>(userData);
    --self.m_depth;
    self.m_text.clear();
    appendUtf16FromUtf8(self.m_text, name);
    self.m_pListener->endElement(self.m_text.c_str());
}

void XMLSaxParser::characterDataHandler(void* userData, const char* text, int length) {
    auto& self = *static_cast<XMLSaxParser*>(userData);
    if (length <= 0) {
        return;
    }
    self.m_text.clear();
    appendUtf16FromUtf8(self.m_text, std::string_view(text, static_cast<std::size_t>(length)));
    self.m_pListener->characterData(self.m_text.data(), static_cast<int>(self.m_text.size()));
}

void XMLSaxParser::recordError(std::int32_t code, InternationalString message) {
    if (m_error.failed) {
        return;  // the first error is the one that matters
    }
    m_error.failed = true;
    m_error.code = code;
    m_error.message = std::move(message);
    if (m_parser) {
        m_error.line = XML_GetCurrentLineNumber(m_parser.get());
        m_error.column = XML_GetCurrentColumnNumber(m_parser.get()) + 1;
    }
}

void XMLSaxParser::recordExpatError(const InternationalString* pSourceFile) {
    const XML_Error code = XML_GetErrorCode(m_parser.get());
    InternationalString message = m_tooDeep ? InternationalString(u"elements nested too deeply")
                                            : fromAsciiText(XML_ErrorString(code));
    recordError(static_cast<std::int32_t>(code), message);
    if (pSourceFile != nullptr) {
        logParseError(m_error.code, *pSourceFile, m_error);
    }
}

bool XMLSaxParser::parseFile(const char16_t* pathname) {
    const InternationalString path(pathname);
    // Only regular files: a pipe or device named in place of a file would block or
    // never end. The check is made on the open descriptor, so the file judged is the
    // file read.
    const orv::posix::FileDescriptor file = orv::posix::openForReading(path.toUtf8());
    const std::optional<orv::posix::FileStatus> status =
        file.valid() ? orv::posix::FileStatus::ofDescriptor(file.get()) : std::nullopt;
    if (!status || !status->isRegular()) {
        logOpenFailure(path);
        recordError(0, u"Failed to open file");
        return false;
    }
    if (!m_parser) {
        logBufferFailure();
        recordError(0, u"Failed to get eXpat buffer");
        return false;
    }
    for (;;) {
        void* buffer = XML_GetBuffer(m_parser.get(), kReadChunk);
        if (buffer == nullptr) {
            logBufferFailure();
            recordError(0, u"Failed to get eXpat buffer");
            return false;
        }
        const std::ptrdiff_t read = orv::posix::readSome(file.get(), buffer, kReadChunk);
        if (read < 0) {
            recordError(0, u"Failed to read file");
            logParseError(0, path, m_error);
            return false;
        }
        const bool isFinal = read == 0;
        if (XML_ParseBuffer(m_parser.get(), static_cast<int>(read), isFinal ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            recordExpatError(&path);
            return false;
        }
        if (isFinal) {
            return true;
        }
    }
}

bool XMLSaxParser::parseBytes(const std::uint8_t* data, std::size_t count) {
    if (!m_parser) {
        logBufferFailure();
        recordError(0, u"Failed to get eXpat buffer");
        return false;
    }
    // The buffer is the whole document: a document that stops early is an error too.
    const auto* bytes = reinterpret_cast<const char*>(data);
    do {
        const std::size_t piece = count < static_cast<std::size_t>(INT_MAX / 2) ? count : INT_MAX / 2;
        const bool isFinal = piece == count;
        if (XML_Parse(m_parser.get(), bytes, static_cast<int>(piece), isFinal ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            recordExpatError(nullptr);
            return false;
        }
        bytes += piece;
        count -= piece;
    } while (count > 0);
    return true;
}

bool XMLSaxParser::parseBytes(const std::vector<std::uint8_t>& bytes) { return parseBytes(bytes.data(), bytes.size()); }
