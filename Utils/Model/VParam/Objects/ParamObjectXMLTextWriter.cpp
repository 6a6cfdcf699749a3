#include "Utils/Model/VParam/Objects/ParamObjectXMLTextWriter.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"
#include "Utils/Model/XML/XMLEscape.h"
#include "Utils/Model/XML/XMLLog.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// The text of the document: the same characters, references and line ends as XMLWriter's.
// Small pieces are gathered in a buffer of its own and handed to the output string in large
// blocks: appending each piece to the string costs more than writing it.
class TextSink {
public:
    TextSink(std::string& out, bool indent) : m_out(out), m_indentMode(indent) {}
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { flush(); }

    // Hands what was gathered to the output string.
    void flush() {
        m_out.append(m_buffer.data(), m_fill);
        m_fill = 0;
    }

    void raw(std::string_view text) {
        if (text.size() > kMaxPiece) {
            flush();
            m_out.append(text);
            return;
        }
        char* target = room(text.size());
        std::memcpy(target, text.data(), text.size());
        m_fill += text.size();
    }
    // A piece stored at the start of a block of kBlock bytes: the whole block is copied (no
    // call for a few dozen bytes) and only the piece counts.
    static constexpr std::size_t kBlock = 64;
    void block(const std::array<char, kBlock>& piece, std::size_t length) {
        std::memcpy(room(kBlock), piece.data(), kBlock);
        m_fill += length;
    }

    // A piece of fixed length: copied without a call.
    template <std::size_t N>
    void literal(const char (&text)[N]) {
        static_assert(N - 1 <= kMaxPiece);
        std::memcpy(room(N - 1), text, N - 1);
        m_fill += N - 1;
    }
    void raw(char c) {
        *room(1) = c;
        ++m_fill;
    }

    void lineEnd() {
        if (m_indentMode) {
            raw('\n');
        }
    }

    void indent() {
        if (!m_indentMode) {
            return;
        }
        for (std::size_t left = m_depth; left > 0;) {
            const std::size_t piece = std::min(left, kMaxPiece);
            std::memset(room(piece), '\t', piece);
            m_fill += piece;
            left -= piece;
        }
    }
    void deeper() { ++m_depth; }
    void shallower() { --m_depth; }

    // Names are written as UTF-8, unescaped, as XMLWriter writes them.
    void name(const InternationalString& text) { raw(text.toUtf8()); }
    void asciiName(const char16_t* text) {
        for (; *text != u'\0'; ++text) {
            raw(static_cast<char>(*text));
        }
    }

    // Values are escaped by the XML writer's own rule, straight into the buffer when they fit.
    void escaped(std::u16string_view value, bool forAttribute) {
        if (value.size() <= kMaxPiece / kXMLEscapedBytesPerUnit) {
            char* start = room(value.size() * kXMLEscapedBytesPerUnit);
            const char* end = writeXMLEscaped(start, value, forAttribute, m_replacedCharacters);
            m_fill += static_cast<std::size_t>(end - start);
            return;
        }
        flush();
        appendXMLEscaped(m_out, value, forAttribute, m_replacedCharacters);
    }

    void attribute(const char16_t* attributeName, std::u16string_view value) {
        raw(' ');
        asciiName(attributeName);
        raw("=\"");
        escaped(value, true);
        raw('"');
    }

    void decimalAttribute(const char16_t* attributeName, unsigned value) {
        raw(' ');
        asciiName(attributeName);
        raw("=\"");
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
        raw(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        raw('"');
    }

    std::size_t getReplacedCharacters() const { return m_replacedCharacters; }
    void countReplacedCharacters(std::size_t count) { m_replacedCharacters += count; }

private:
    static constexpr std::size_t kBufferSize = 16384;
    static constexpr std::size_t kMaxPiece = 1024;

    // Space for a piece of up to kMaxPiece characters at the end of the buffer.
    char* room(std::size_t size) {
        if (m_fill + size > kBufferSize) {
            flush();
        }
        return m_buffer.data() + m_fill;
    }

    std::string& m_out;
    const bool m_indentMode;
    std::size_t m_depth = 0;
    std::size_t m_replacedCharacters = 0;
    std::size_t m_fill = 0;
    std::array<char, kBufferSize> m_buffer;
};

// The value attribute as ParamObjectXMLSerializer names it, up to its text.
constexpr std::string_view kValueAttributeStart = " value=\"";

std::u16string_view textOf(const char16_t* text) { return text != nullptr ? std::u16string_view(text) : std::u16string_view(); }

// Walks parameters as the base serializer does (value parameters as "param", objects as
// nested "paramObject", arrays as their elements in the holder's element) and writes each
// element as soon as it is met. A start tag stays open until its first child or its end
// shows whether it closes with ">" or "/>".
class ElementWriter : public AbstractParamVisitor {
public:
    explicit ElementWriter(TextSink& sink) : m_sink(sink) {}

    // An element of the document that is not a parameter (the root and the caller's other
    // elements), written as XMLWriter writes it; `extra` are written as its last children.
    void writeNode(const XMLNode& node, const std::vector<const AbstractParam*>& extra = {}) {
        if (node.getNameStr().empty()) {
            VAssertDoAssertion(u"writeOutXMLNode", __LINE__, "!pNode->getNameStr().empty()");
        }
        beginElement();
        m_sink.raw('<');
        m_sink.name(node.getNameStr());
        for (const auto& [attributeName, value] : node.getAttributes()) {
            m_sink.raw(' ');
            m_sink.name(attributeName);
            m_sink.raw("=\"");
            m_sink.escaped(value, true);
            m_sink.raw('"');
        }
        m_startTagOpen = true;
        m_sink.deeper();
        if (node.getChildCount() > 0) {
            closeStartTag();
        }
        for (int index = 0; index < node.getChildCount(); ++index) {
            const auto* child = dynamic_cast<const XMLNode*>(node.getChildAt(index));
            if (child == nullptr) {
                VAssertDoAssertion(u"writeOutXMLNode", __LINE__, "child != NULL");
                continue;
            }
            writeNode(*child);
        }
        for (const AbstractParam* param : extra) {
            writeTopLevel(param);
        }
        m_sink.shallower();
        if (!node.getValueStr().empty()) {
            if (m_startTagOpen) {
                m_sink.raw('>');
                m_startTagOpen = false;
            }
            m_sink.escaped(node.getValueStr(), false);
        }
        endElement(node.getNameStr());
    }

    void visitVParameter(VParam& param) override {
        const VParamInfo& info = param.getVParamInfo();
        if (m_pClassInfo == nullptr || info.isStatus() || info.isReadOnly()) {
            return;
        }
        writeParamElement(info, m_pClassInfo->serializeParamAsString(param));
    }

    void visitParamObject(ParamObject& object) override {
        const ObjectClassInfo& classInfo = object.getObjClassInfo();
        beginElement();
        writeStartTag(classInfo, ParamObjectXMLSerializer::getParamObjectString());
        m_startTagOpen = true;
        m_sink.deeper();
        if (const AbstractParamList* params = object.getParamList()) {
            const ObjectClassInfo* outerClass = std::exchange(m_pClassInfo, &classInfo);
            for (AbstractParam* param : *params) {
                if (param != nullptr) {
                    param->accept(*this);
                }
            }
            m_pClassInfo = outerClass;
        } else {
            VAssertDoAssertion(u"ParamObjectXMLSerializer::serializeParamObject", __LINE__, "pParams != NULL");
        }
        m_sink.shallower();
        if (m_startTagOpen) {
            m_sink.literal("/>");
            m_startTagOpen = false;
        } else {
            m_sink.indent();
            m_sink.literal("</paramObject>");  // getParamObjectString, closed
        }
        m_sink.lineEnd();
    }

    void visitArrayParam(ArrayParam& array) override {
        for (const ArrayParam::Element& element : array) {
            if (element) {
                element->accept(*this);
            }
        }
    }

private:
    void writeTopLevel(const AbstractParam* param) {
        if (param == nullptr) {
            return;
        }
        // Visiting only reads the parameters; the visitor interface is shared with editors.
        auto& editable = const_cast<AbstractParam&>(*param);
        if (auto* value = dynamic_cast<VParam*>(&editable)) {
            writeParamElement(value->getVParamInfo(), value->toString());
        } else if (dynamic_cast<ParamObject*>(&editable) != nullptr) {
            editable.accept(*this);
        } else {
            VAssertDoAssertion(u"ParamObjectXMLTextWriter::writeDocument", __LINE__, "false");
        }
    }

    void writeParamElement(const VParamInfo& info, const InternationalString& value) {
        beginElement();
        // The start tag of a "param" ends with the opening of its value.
        writeStartTag(info, ParamObjectXMLSerializer::getParamString());
        m_sink.escaped(value, true);
        m_sink.literal("\"/>");
        m_sink.lineEnd();
    }

    // "<", the element name, "id" and "name" (and for a "param" the opening of "value"): the
    // same for every element of a description, so made once per description and document.
    void writeStartTag(const AbstractParamInfo& info, const char16_t* elementName) {
        // Arrays repeat the same few descriptions: the last ones met are found without hashing.
        const StartTag* found = nullptr;
        for (const StartTag* recent : m_recentTags) {
            if (recent != nullptr && recent->info == &info) {
                found = recent;
                break;
            }
        }
        if (found == nullptr) {
            found = &tagOf(info, elementName);
            m_recentTags[m_nextRecentTag] = found;
            m_nextRecentTag = (m_nextRecentTag + 1) % kRecentTags;
        }
        // Counted per element written, as XMLWriter counts them.
        m_sink.countReplacedCharacters(found->replacedCharacters);
        if (found->text.size() <= TextSink::kBlock) {
            m_sink.block(found->block, found->text.size());
        } else {
            m_sink.raw(found->text);
        }
    }

    struct StartTag {
        const AbstractParamInfo* info = nullptr;
        std::string text;
        // The text again at the start of a block, when it fits one.
        std::array<char, TextSink::kBlock> block{};
        std::size_t replacedCharacters = 0;
    };
    static constexpr std::size_t kRecentTags = 4;

    StartTag& tagOf(const AbstractParamInfo& info, const char16_t* elementName) {
        auto [it, inserted] = m_startTags.try_emplace(&info);
        StartTag& startTag = it->second;
        if (inserted) {
            TextSink tag(startTag.text, false);
            tag.raw('<');
            tag.asciiName(elementName);
            tag.decimalAttribute(ParamObjectXMLSerializer::getIdString(), info.getId());
            tag.attribute(ParamObjectXMLSerializer::getNameString(), textOf(info.getSerializationName()));
            if (std::u16string_view(elementName) == ParamObjectXMLSerializer::getParamString()) {
                tag.raw(kValueAttributeStart);
            }
            tag.flush();
            std::copy_n(startTag.text.begin(), std::min(startTag.text.size(), TextSink::kBlock), startTag.block.begin());
            startTag.replacedCharacters = tag.getReplacedCharacters();
            startTag.info = &info;
        }
        return startTag;
    }

    // Ends the parent's start tag when this is its first child, and indents the new line.
    void beginElement() {
        closeStartTag();
        m_sink.indent();
    }

    void closeStartTag() {
        if (m_startTagOpen) {
            m_sink.raw('>');
            m_sink.lineEnd();
            m_startTagOpen = false;
        }
    }

    void endElement(const InternationalString& elementName) {
        if (m_startTagOpen) {
            m_sink.raw("/>");
            m_startTagOpen = false;
        } else {
            m_sink.indent();
            m_sink.raw("</");
            m_sink.name(elementName);
            m_sink.raw('>');
        }
        m_sink.lineEnd();
    }


    TextSink& m_sink;
    // Node-based, so that the recent entries stay valid as the table grows.
    std::unordered_map<const AbstractParamInfo*, StartTag> m_startTags;
    std::array<const StartTag*, kRecentTags> m_recentTags{};
    std::size_t m_nextRecentTag = 0;
    // The schema of the object whose parameters are being written.
    const ObjectClassInfo* m_pClassInfo = nullptr;
    bool m_startTagOpen = false;
};

}  // namespace

void ParamObjectXMLTextWriter::writeDocument(const XMLNode& root, const std::vector<const AbstractParam*>& topLevel,
                                             std::string& out, bool header, bool indent) {
    // A schema's value text may throw: the caller then gets its text back as it was, as
    // with the element tree, which is complete before anything is written.
    const std::size_t originalSize = out.size();
    try {
        TextSink sink(out, indent);
        if (header) {
            sink.raw(XMLWriter::getHeader());
            sink.lineEnd();
        }
        ElementWriter writer(sink);
        writer.writeNode(root, topLevel);
        sink.flush();
        if (sink.getReplacedCharacters() > 0) {
            logInvalidCharacters(sink.getReplacedCharacters());
        }
    } catch (...) {
        out.resize(originalSize);
        throw;
    }
}
