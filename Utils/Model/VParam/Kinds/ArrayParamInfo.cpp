#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"

namespace {
AbstractParamInfoList elementList(const AbstractParamInfo& contained, const AbstractParamInfoList* given) {
    return given != nullptr ? *given : AbstractParamInfoList{&contained};
}
}  // namespace

ArrayParamInfo::ArrayParamInfo(const char* typeName, const AbstractParamInfo& containedInfo, std::int32_t initialSize,
                               std::int32_t minSize, std::int32_t maxSize, const AbstractParamInfoList* elementInfos)
    : AbstractParamInfo(typeName),
      m_containedInfo(containedInfo),
      m_elementInfos(elementList(containedInfo, elementInfos)),
      m_initialSize(initialSize),
      m_minSize(minSize),
      m_maxSize(maxSize) {
    checkSizes();
}

ArrayParamInfo::ArrayParamInfo(const AbstractParamInfo& containedInfo, std::int32_t initialSize, std::int32_t minSize,
                               std::int32_t maxSize, const AbstractParamInfoList* elementInfos)
    : ArrayParamInfo("ArrayParamInfo", containedInfo, initialSize, minSize, maxSize, elementInfos) {}

ArrayParamInfo::ArrayParamInfo(std::unique_ptr<AbstractParamInfo> containedInfo, std::int32_t initialSize,
                               std::int32_t minSize, std::int32_t maxSize, const AbstractParamInfoList* elementInfos)
    : AbstractParamInfo("ArrayParamInfo"),
      m_ownedInfo(std::move(containedInfo)),
      m_containedInfo(*m_ownedInfo),
      m_elementInfos(elementList(*m_ownedInfo, elementInfos)),
      m_initialSize(initialSize),
      m_minSize(minSize),
      m_maxSize(maxSize) {
    checkSizes();
}

ArrayParamInfo::ArrayParamInfo(const AbstractParamInfo& containedInfo, std::int32_t size,
                               const AbstractParamInfoList* elementInfos)
    : ArrayParamInfo("ArrayParamInfo", containedInfo, size, size, size, elementInfos) {}

ArrayParamInfo::~ArrayParamInfo() = default;

void ArrayParamInfo::checkSizes() const {
    if (!(0 <= m_minSize && m_minSize <= m_initialSize && m_initialSize <= m_maxSize)) {
        VAssertDoAssertion(u"ArrayParamInfo::ArrayParamInfo", __LINE__, "false");
    }
}

std::unique_ptr<AbstractParam> ArrayParamInfo::createAbsParam() const {
    return std::make_unique<ArrayParam>(*this, m_initialSize);
}

InternationalString ArrayParamInfo::serializeToXML(int mode) const {
    if (mode == -1) {
        return u"[ArrayParamInfo]";
    }
    if (mode < 0) {
        return {};
    }
    const InternationalString indent(static_cast<std::size_t>(mode & ~0x80), u'\t');
    auto line = [&indent](const char16_t* tag, std::int32_t value) {
        const InternationalString number = InternationalString::fromAscii(std::to_string(value));
        return indent + u"\t<" + tag + u">" + number + u"</" + tag + u">\n";
    };
    InternationalString text = indent + u"<ParamContainerArray " + m_containedInfo.serializeToXML(-2) + u"\n";
    text += line(u"Initial", m_initialSize);
    text += line(u"Min", m_minSize);
    text += line(u"Max", m_maxSize);
    text += indent + u"</ParamContainerArray>\n";
    return text;
}
