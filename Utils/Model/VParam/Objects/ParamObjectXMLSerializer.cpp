#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"

#include <string>

namespace {

InternationalString decimalId(std::uint16_t id) { return InternationalString::fromAscii(std::to_string(id)); }

std::unique_ptr<XMLNode> makeElement(const char16_t* elementName, const AbstractParamInfo& info) {
    auto element = std::make_unique<XMLNode>(elementName);
    element->setAttribute(ParamObjectXMLSerializer::getNameString(), info.getSerializationName());
    element->setAttribute(ParamObjectXMLSerializer::getIdString(), decimalId(info.getId()).c_str());
    return element;
}

}  // namespace

std::unique_ptr<XMLNode> ParamObjectXMLSerializer::serializeParamObject(const ParamObject& object) const {
    const ObjectClassInfo& classInfo = object.getObjClassInfo();
    std::unique_ptr<XMLNode> element = makeElement(getParamObjectString(), classInfo);
    const AbstractParamList* params = object.getParamList();
    if (params == nullptr) {
        VAssertDoAssertion(u"ParamObjectXMLSerializer::serializeParamObject", __LINE__, "pParams != NULL");
        return element;
    }
    for (const AbstractParam* param : *params) {
        if (param != nullptr) {
            appendParameter(*element, *param, classInfo);
        }
    }
    return element;
}

void ParamObjectXMLSerializer::appendParameter(XMLNode& element, const AbstractParam& param,
                                               const ObjectClassInfo& classInfo) const {
    std::unique_ptr<XMLNode> child;
    if (const auto* value = dynamic_cast<const VParam*>(&param)) {
        child = serializeVParam(*value, classInfo);
    } else if (const auto* object = dynamic_cast<const ParamObject*>(&param)) {
        child = serializeParamObject(*object);
    } else if (const auto* array = dynamic_cast<const ArrayParam*>(&param)) {
        for (const ArrayParam::Element& arrayElement : *array) {
            if (arrayElement) {
                appendParameter(element, *arrayElement, classInfo);
            }
        }
    }
    if (child) {
        element.addChildNode(std::move(child));
    }
}

std::unique_ptr<XMLNode> ParamObjectXMLSerializer::serializeVParam(const VParam& param,
                                                                   const ObjectClassInfo& classInfo) const {
    const VParamInfo& info = param.getVParamInfo();
    if (info.isStatus() || info.isReadOnly()) {
        return nullptr;
    }
    std::unique_ptr<XMLNode> element = makeElement(getParamString(), info);
    element->setAttribute(getValueString(), classInfo.serializeParamAsString(param).c_str());
    return element;
}

std::unique_ptr<XMLNode> ParamObjectXMLSerializer::serializeVParamOnly(const VParam& param) const {
    std::unique_ptr<XMLNode> element = makeElement(getParamString(), param.getVParamInfo());
    element->setAttribute(getValueString(), param.toString().c_str());
    return element;
}
