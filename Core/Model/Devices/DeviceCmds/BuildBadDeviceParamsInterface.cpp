#include "Core/Model/Devices/DeviceCmds/BuildBadDeviceParamsInterface.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/AbstractParam.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"

#include <string>
#include <utility>

namespace {

// The texts come from language libraries: one whose inserts do not fit the value is shown
// as it stands rather than dropped, so the report keeps its meaning.
template <class Value>
InternationalString formatText(int stringId, const Value& value) {
    const InternationalString format = loadStringFromResourceId(stringId);
    InternationalString text;
    const auto args = makeFormatArgs(value);
    return formatPrintf(format, args, text) ? text : format;
}

// The child below the element whose address ends in the sub-address.
const FireSystemElement* findChildBySubAddress(const FireSystemElement& element, unsigned subAddress) {
    for (int i = 0; i < element.getChildCount(); ++i) {
        const auto* child = dynamic_cast<const FireSystemElement*>(element.getChildAt(i));
        if (child != nullptr && child->getAddress().getLowestAddressElem() == subAddress) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

BuildBadDeviceParamsInterface::BuildBadDeviceParamsInterface(FireSystemElement& element, std::vector<VParamKey> badKeys,
                                                             bool dropConnectionOnCancel)
    : m_element(element), m_badKeys(std::move(badKeys)), m_dropConnectionOnCancel(dropConnectionOnCancel) {}

InternationalString BuildBadDeviceParamsInterface::buildMessage(bool correcting) const {
    InternationalString message =
        formatText(correcting ? CorrectingHeadingText : DisplayingHeadingText, m_element.getAddrAndType());
    if (correcting) {
        message += loadStringFromResourceId(PropertyPagesFirstText);
        message += loadStringFromResourceId(m_dropConnectionOnCancel ? CancelDropsConnectionText
                                                                      : CancelLeavesInvalidText);
    }
    message += buildMsgForParams();
    return message;
}

InternationalString BuildBadDeviceParamsInterface::buildMsgForParams() const {
    InternationalString lines;
    for (const VParamKey& key : m_badKeys) {
        lines += buildLine(key);
    }
    return lines;
}

InternationalString BuildBadDeviceParamsInterface::buildLine(const VParamKey& key) const {
    VParamKey path(key);
    InternationalString line;
    const AbstractParam* param = nullptr;
    if (path.getId() == ChildParamId) {
        // (5, sub-address, key within the child): a key that ends at the child names no
        // parameter of it.
        if (path.isLastLevel()) {
            VAssertDoAssertion(u"BuildBadDeviceParamsInterface::buildMsgForParams", __LINE__, "!key.isLastLevel()");
            return {};
        }
        path.incrementCurrentLevel();
        const unsigned subAddress = path.getId();
        if (path.isLastLevel()) {
            VAssertDoAssertion(u"BuildBadDeviceParamsInterface::buildMsgForParams", __LINE__, "!key.isLastLevel()");
            return {};
        }
        path.incrementCurrentLevel();
        const FireSystemElement* child = findChildBySubAddress(m_element, subAddress);
        if (child == nullptr) {
            VAssertDoAssertion(u"BuildBadDeviceParamsInterface::buildMsgForParams", __LINE__, "pChild != NULL");
            return {};
        }
        const char16_t* className = child->getClassInfo().getName();
        line += className != nullptr ? className : u"";
        line += u"\t";
        line += InternationalString::fromAscii(std::to_string(child->getAddress().getLowestAddressElem()));
        line += u"\t";
        param = child->getParam(path);
    } else {
        const VParamKey::Level level = path.getCurrentLevel();
        param = m_element.getParam(path);
        if (param == nullptr) {
            path.setCurrentLevel(level);
            param = m_element.getParam(path.getId());
        }
        if (param == nullptr && m_element.getClassInfo().hasMandatoryChildren() && m_element.getChildCount() > 0) {
            // Parameters of a mandatory child are reported under the device that owns it.
            const auto* firstChild = dynamic_cast<const FireSystemElement*>(m_element.getChildAt(0));
            if (firstChild != nullptr) {
                VParamKey childPath(key);
                param = firstChild->getParam(childPath);
            }
        }
    }
    if (param == nullptr) {
        VAssertDoAssertion(u"BuildBadDeviceParamsInterface::buildMsgForParams", __LINE__, "pParam != NULL");
        return {};
    }
    line += u"\t";
    const char16_t* paramName = param->getAbsParamInfo().getName();
    line += paramName != nullptr ? paramName : u"";
    if (key.size() > 1) {
        line += formatText(LevelText, static_cast<int>(path.getCurrentLevel()) + 1);
    }
    line += u"\n";
    return line;
}
