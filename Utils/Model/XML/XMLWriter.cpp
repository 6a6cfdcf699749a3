#include "Utils/Model/XML/XMLWriter.h"

#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/XML/XMLEscape.h"
#include "Utils/Model/XML/XMLLog.h"
#include "Utils/Model/XML/XMLNode.h"

#include <ostream>

namespace {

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
        appendXMLEscaped(m_out, value, forAttribute, m_replacedCharacters);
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
