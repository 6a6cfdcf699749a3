#include "Utils/Model/XML/XMLWriter.h"

#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/CoreUtils/VAssert.h"
#include "Utils/Model/XML/XMLLog.h"
#include "Utils/Model/XML/XMLNode.h"

#include <ostream>

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Characters that XML 1.0 does not allow anywhere, not even as a reference.
bool isForbiddenUnit(char16_t unit) {
    return (unit < 0x20 && unit != 0x09 && unit != 0x0A && unit != 0x0D) || unit == 0xFFFE || unit == 0xFFFF;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendReference(std::string& out, char32_t codePoint, int digits) {
    out += "&#x";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHexDigits[(codePoint >> shift) & 0xF];
    }
    out += ';';
}

class DocumentWriter {
public:
    DocumentWriter(std::string& out, bool indent) : m_out(out), m_indentMode(indent) {}
    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;

    void writeNode(const XMLNode& node) {
        if (node.getNameStr().empty()) {
            VAssertDoAssertion(u"writeOutXMLNode", __LINE__, "!pNode->getNameStr().empty()");
        }
        writeIndent();
        m_out += '<';
        appendUtf8(node.getNameStr());
        for (const auto& [name, value] : node.getAttributes()) {
            m_out += ' ';
            appendUtf8(name);
            m_out += "=\"";
            appendEscaped(value, true);
            m_out += '"';
        }
        bool startTagClosed = false;
        if (node.getChildCount() > 0) {
            m_out += '>';
            startTagClosed = true;
            writeLineEnd();
            m_indent += '\t';
            for (int index = 0; index < node.getChildCount(); ++index) {
                const auto* child = dynamic_cast<const XMLNode*>(node.getChildAt(index));
                if (child == nullptr) {
                    VAssertDoAssertion(u"writeOutXMLNode", __LINE__, "child != NULL");
                    continue;
                }
                writeNode(*child);
            }
            m_indent.pop_back();
        }
        if (!node.getValueStr().empty()) {
            if (!startTagClosed) {
                m_out += '>';
                startTagClosed = true;
            }
            appendEscaped(node.getValueStr(), false);
        }
        if (startTagClosed) {
            writeIndent();
            m_out += "</";
            appendUtf8(node.getNameStr());
            m_out += '>';
        } else {
            m_out += "/>";
        }
        writeLineEnd();
    }

    void writeLineEnd() {
        if (m_indentMode) {
            m_out += '\n';
        }
    }

    // How many characters were written as U+FFFD because XML cannot carry them.
    std::size_t getReplacedCharacters() const { return m_replacedCharacters; }

private:
    void writeIndent() {
        if (m_indentMode) {
            m_out += m_indent;
        }
    }

    void appendUtf8(const InternationalString& text) { ::appendUtf8(m_out, text); }

    void appendEscaped(const InternationalString& value, bool forAttribute) {
        const std::size_t size = value.size();
        for (std::size_t i = 0; i < size; ++i) {
            const char16_t unit = value[i];
            switch (unit) {
                case u'&': m_out += "&amp;"; continue;
                case u'<': m_out += "&lt;"; continue;
                case u'>': m_out += "&gt;"; continue;
                case u'"':
                    m_out += forAttribute ? "&quot;" : "\"";
                    continue;
                case u'\'':
                    m_out += forAttribute ? "&apos;" : "'";
                    continue;
                default: break;
            }
            if (unit >= 32 && unit <= 126) {
                m_out += static_cast<char>(unit);
            } else if (isHighSurrogate(unit) && i + 1 < size && isLowSurrogate(value[i + 1])) {
                const char32_t codePoint =
                    0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(value[i + 1]) - 0xDC00);
                appendReference(m_out, codePoint, 6);
                ++i;
            } else if (isForbiddenUnit(unit) || isHighSurrogate(unit) || isLowSurrogate(unit)) {
                ++m_replacedCharacters;
                appendReference(m_out, 0xFFFD, 4);
            } else {
                appendReference(m_out, unit, 4);
            }
        }
    }

    std::string& m_out;
    const bool m_indentMode;
    std::string m_indent;
    std::size_t m_replacedCharacters = 0;
};

}  // namespace

void XMLWriter::writeToString(const XMLNode* pNode, std::string& out, bool header, bool indent) {
    if (pNode == nullptr) {
        VAssertDoAssertion(u"XMLWriter::writeOutXML", __LINE__, "pNode != NULL");
        return;
    }
    DocumentWriter writer(out, indent);
    if (header) {
        out += getHeader();
        writer.writeLineEnd();
    }
    writer.writeNode(*pNode);
    if (writer.getReplacedCharacters() > 0) {
        logInvalidCharacters(writer.getReplacedCharacters());
    }
}

void XMLWriter::writeOutXML(const XMLNode* pNode, std::ostream& out, bool header, bool indent) {
    std::string bytes;
    writeToString(pNode, bytes, header, indent);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void XMLWriter::write(const XMLNode* pNode, std::vector<std::uint8_t>& bytes, bool header, bool indent) {
    std::string text;
    writeToString(pNode, text, header, indent);
    bytes.assign(text.begin(), text.end());
}

bool XMLWriter::write(const XMLNode* pNode, const char16_t* fileName, bool header, bool indent) {
    if (pNode == nullptr) {
        VAssertDoAssertion(u"XMLWriter::writeOutXML", __LINE__, "pNode != NULL");
        return false;
    }
    std::string bytes;
    writeToString(pNode, bytes, header, indent);
    int error = 0;
    const InternationalString path(fileName);
    if (!SafeFileWriter::saveFile(path, bytes, &error)) {
        logSaveFailure(path, error);
        return false;
    }
    return true;
}
