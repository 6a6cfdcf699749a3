#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct XML_ParserStruct;
class XMLTreeAssembler;

// The events of a parse, with names and texts in UTF-16.
class XMLSaxListener {
public:
    using AttributePairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

    XMLSaxListener() = default;
    XMLSaxListener(const XMLSaxListener&) = default;
    XMLSaxListener& operator=(const XMLSaxListener&) = default;
    virtual ~XMLSaxListener() = default;

    // Attributes in document order.
    virtual void startElement(const char16_t* name, const AttributePairs& attributes) = 0;
    virtual void endElement(const char16_t* name) = 0;
    // The text is not terminated.
    virtual void characterData(const char16_t* text, int count) = 0;
};

// Why a parse did not read the whole document. Callers that read a file, change it and
// save it again must not save after a failed parse: the tree holds only what came
// before the error.
struct XMLParseError {
    bool failed = false;
    std::int32_t code = 0;     // Expat's error code; 0 when the input could not be read
    InternationalString message;
    std::uint64_t line = 0;    // where the parser stopped, 1-based; 0 when unknown
    std::uint64_t column = 0;
};

// Drives Expat over one document and forwards its events to a listener. Expat reports
// UTF-8; names and texts are converted to UTF-16 before they reach the listener.
class XMLSaxParser {
public:
    // Elements nested deeper than this end the parse with an error, so that no hostile
    // file can make tree code recurse without bound.
    static constexpr int kMaxDepth = 2048;

    explicit XMLSaxParser(XMLSaxListener& listener);
    // Builds straight into a tree, converting Expat's UTF-8 once into the tree's texts.
    explicit XMLSaxParser(XMLTreeAssembler& assembler);
    ~XMLSaxParser();
    XMLSaxParser(const XMLSaxParser&) = delete;
    XMLSaxParser& operator=(const XMLSaxParser&) = delete;

    // False when the file cannot be opened or read, or is not well-formed up to its end
    // (a document cut short included); getError() then says why.
    bool parseFile(const char16_t* pathname);
    bool parseBytes(const std::uint8_t* data, std::size_t count);
    bool parseBytes(const std::vector<std::uint8_t>& bytes);

    const XMLParseError& getError() const { return m_error; }

private:
    struct ParserDeleter {
        void operator()(XML_ParserStruct* parser) const noexcept;
    };

    static void startElementHandler(void* userData, const char* name, const char** attributes);
    static void endElementHandler(void* userData, const char* name);
    static void characterDataHandler(void* userData, const char* text, int length);
    static void assemblerStartHandler(void* userData, const char* name, const char** attributes);
    static void assemblerEndHandler(void* userData, const char* name);
    static void assemblerTextHandler(void* userData, const char* text, int length);

    // False (and the parse is stopped) when the element would nest too deeply.
    bool enterElement();

    void recordExpatError(const InternationalString* pSourceFile);
    void recordError(std::int32_t code, InternationalString message);

    XMLSaxListener* m_pListener = nullptr;
    XMLTreeAssembler* m_pAssembler = nullptr;
    std::unique_ptr<XML_ParserStruct, ParserDeleter> m_parser;
    XMLParseError m_error;
    int m_depth = 0;
    bool m_tooDeep = false;
    // Conversion buffers, reused from event to event.
    std::u16string m_text;
    std::vector<std::size_t> m_offsets;
    XMLSaxListener::AttributePairs m_attributes;
};
