#include "Utils/Model/XML/XMLParser.h"

#include "Utils/Model/XML/XMLTreeAssembler.h"

namespace {

template <class Parse>
std::unique_ptr<XMLNode> parseWith(Parse parse, XMLParseError* pError) {
    XMLTreeAssembler assembler;
    XMLSaxParser parser(assembler);
    const bool parsed = parse(parser);
    if (pError != nullptr) {
        *pError = parser.getError();
        return assembler.takeRoot();
    }
    return parsed ? assembler.takeRoot() : nullptr;
}

}  // namespace

std::unique_ptr<XMLNode> XMLParser::parse(const char16_t* pathname, XMLParseError* pError) {
    return parseWith([pathname](XMLSaxParser& parser) { return parser.parseFile(pathname); }, pError);
}

std::unique_ptr<XMLNode> XMLParser::parse(const std::uint8_t* data, std::size_t count, XMLParseError* pError) {
    return parseWith([data, count](XMLSaxParser& parser) { return parser.parseBytes(data, count); }, pError);
}

std::unique_ptr<XMLNode> XMLParser::parse(const std::vector<std::uint8_t>& bytes, XMLParseError* pError) {
    return parse(bytes.data(), bytes.size(), pError);
}
