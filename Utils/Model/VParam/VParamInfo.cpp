#include "Utils/Model/VParam/VParamInfo.h"

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/ParamTexts.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

#include <array>
#include <string>

namespace {

constexpr std::uint32_t kStatusAttributes = (1u << VParamInfo::StatusType) | (1u << VParamInfo::ReadOnlyType) |
                                            (1u << VParamInfo::InitEmpty);

std::uint32_t attributesFromFlags(bool isStatus, bool isReadOnly) {
    std::uint32_t attributes = 0;
    if (isStatus) {
        attributes |= kStatusAttributes;
    }
    if (isReadOnly) {
        attributes |= VParamInfo::attributeMask(VParamInfo::ReadOnlyType);
    }
    return attributes != 0 ? attributes : VParamInfo::attributeMask(VParamInfo::ConfigType);
}

// The words of the attribute bits that the schema dump writes, in bit order.
constexpr std::array<const char16_t*, 9> kAttributeWords = {
    u"ConfigType", u"ReadOnlyType", u"StatusType", u"IdentificationType", u"ClassLevelType",
    u"InitEmpty",  u"BitmapType",   u"CapabilityType", u"HiddenType",
};

InternationalString decimal(std::int64_t value) { return InternationalString::fromAscii(std::to_string(value)); }

InternationalString xmlAttribute(const char16_t* name, const InternationalString& value) {
    return InternationalString(name) + u"=\"" + value + u"\"";
}

}  // namespace

VParamInfo::VParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                       const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, attributesFromFlags(isStatus, isReadOnly)) {}

VParamInfo::VParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                       const char16_t* serializationName, std::uint32_t attributes)
    : AbstractParamInfo(typeName),
      m_id(id),
      m_name(loadText(nameId)),
      m_description(loadText(descriptionId)),
      m_serializationName(serializationName),
      m_attributes(attributes != 0 ? attributes : attributeMask(ConfigType)) {}

std::unique_ptr<AbstractParam> VParamInfo::createAbsParam() const { return createParam(); }

std::unique_ptr<VParam> VParamInfo::createParam() const {
    std::unique_ptr<VParam> param = createInitialParam();
    if (param != nullptr && isInitEmpty()) {
        (void)param->clear();
    }
    return param;
}

std::unique_ptr<CharValidator> VParamInfo::createValidator() const { return nullptr; }

void VParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitVParamInfo);
}

InternationalString VParamInfo::serializeToXML(int mode) const {
    if (mode == -1) {
        return u"VParamInfo";
    }
    if (mode != -2) {
        return {};
    }
    InternationalString text = xmlAttribute(u"Label", u"-1");
    if (!m_serializationName.empty()) {
        text += u' ';
        text += xmlAttribute(u"SerName", m_serializationName);
    }
    text += u' ';
    text += xmlAttribute(u"Id", decimal(m_id));
    InternationalString words;
    for (std::uint32_t bit = 0; bit < kAttributeWords.size(); ++bit) {
        if (hasBit(bit)) {
            if (!words.empty()) {
                words += u'|';
            }
            words += kAttributeWords[bit];
        }
    }
    text += u' ';
    text += xmlAttribute(u"Attrib", words);
    text += u"> <!-- ";
    text += m_name;
    text += u" -->";
    return text;
}

InternationalString VParamInfo::openParamElement(const InternationalString& indent, const char16_t* ownWord) const {
    return indent + u"<Param Type=\"" + ownWord + u"\" " + serializeToXML(-2) + u"\n";
}

InternationalString VParamInfo::schemaLine(const InternationalString& indent, const char16_t* tag,
                                           const InternationalString& value) {
    return indent + u"\t<" + tag + u">" + value + u"</" + tag + u">\n";
}

InternationalString VParamInfo::schemaLine(const InternationalString& indent, const char16_t* tag,
                                           std::int64_t value) {
    return schemaLine(indent, tag, decimal(value));
}

InternationalString VParamInfo::loadText(int number) { return loadParamText(number); }
