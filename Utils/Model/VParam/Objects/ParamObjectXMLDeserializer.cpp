#include "Utils/Model/VParam/Objects/ParamObjectXMLDeserializer.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParam.h"

namespace {

const std::shared_ptr<VLogger>& paramObjectLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"ParamObject");
    return logger;
}

void logOutOfRange(const char16_t* name, const RangeException& exception) {
    if (paramObjectLogger()->isErrorEnabled()) {
        paramObjectLogger()->logVARGS(VLogger::Error, u"ParamObjectXMLDeserializer::visitNode", __LINE__,
                                      u"Parameter %s is out of range. msg: %s", name, exception.getMessage());
    }
}

bool isElementOfInterest(const XMLNode& node) {
    const InternationalString& name = node.getNameStr();
    return name == ParamObjectXMLSerializer::getParamObjectString() || name == ParamObjectXMLSerializer::getParamString();
}

}  // namespace

ParamObjectXMLDeserializer::ParamObjectXMLDeserializer(const AbstractParamInfoList& expectedInfos) {
    for (const AbstractParamInfo* info : expectedInfos) {
        if (info == nullptr) {
            continue;
        }
        m_nameTable[std::u16string_view(info->getSerializationName())] = info;
        m_results[info];
    }
}

ParamObjectXMLDeserializer::~ParamObjectXMLDeserializer() = default;

bool ParamObjectXMLDeserializer::visitNode(XMLNode& node) {
    if (!isElementOfInterest(node)) {
        return false;
    }
    const char16_t* name = node.getAttribute(ParamObjectXMLSerializer::getNameString());
    if (name == nullptr) {
        VAssertDoAssertion(u"ParamObjectXMLDeserializer::visitNode", __LINE__, "false");
        return false;
    }
    const auto found = m_nameTable.find(std::u16string_view(name));
    if (found == m_nameTable.end()) {
        VAssertDoAssertion(u"ParamObjectXMLDeserializer::visitNode", __LINE__, "false");
        return false;
    }
    const AbstractParamInfo& info = *found->second;
    std::unique_ptr<AbstractParam> param = info.createAbsParam();
    if (!param) {
        VAssertDoAssertion(u"ParamObjectXMLDeserializer::visitNode", __LINE__, "pParam != NULL");
        return false;
    }
    if (auto* object = dynamic_cast<ParamObject*>(param.get())) {
        fillObject(*object, node);
    } else if (auto* value = dynamic_cast<VParam*>(param.get())) {
        try {
            // A missing value reads as the empty text: parsers need not expect null.
            const char16_t* text = node.getAttribute(ParamObjectXMLSerializer::getValueString());
            value->fromString(text != nullptr ? text : u"");
        } catch (const RangeException& exception) {
            logOutOfRange(name, exception);
        }
    }
    m_results[&info].push_back(std::move(param));
    return true;
}

const ParamObjectXMLDeserializer::ChildNames& ParamObjectXMLDeserializer::childNamesOf(const ObjectClassInfo& classInfo) {
    const auto cached = m_childNames.find(&classInfo);
    if (cached != m_childNames.end()) {
        return cached->second;
    }
    ChildNames names;
    if (const AbstractParamInfoList* infos = classInfo.getParamList()) {
        names.reserve(infos->size());
        for (const AbstractParamInfo* info : *infos) {
            // The first description of a name is the one found.
            names.emplace(std::u16string_view(info->getSerializationName()), info);
        }
    }
    return m_childNames.emplace(&classInfo, std::move(names)).first->second;
}

void ParamObjectXMLDeserializer::fillObject(ParamObject& object, const XMLNode& element) {
    const ObjectClassInfo& classInfo = object.getObjClassInfo();
    const ChildNames& names = childNamesOf(classInfo);
    for (TreeNode* childNode : element.getChildren()) {
        const auto* child = dynamic_cast<const XMLNode*>(childNode);
        if (child == nullptr) {
            VAssertDoAssertion(u"ParamObjectXMLDeserializer::fillObject", __LINE__, "nextNode != NULL");
            continue;
        }
        const char16_t* name = child->getAttribute(ParamObjectXMLSerializer::getNameString());
        if (name == nullptr) {
            continue;
        }
        const auto found = names.find(std::u16string_view(name));
        if (found == names.end()) {
            continue;
        }
        AbstractParam* param = object.getEditableParam(found->second->getId());
        if (param == nullptr) {
            VAssertDoAssertion(u"ParamObjectXMLDeserializer::fillObject", __LINE__, "pAbsParam != NULL");
            continue;
        }
        if (auto* array = dynamic_cast<ArrayParam*>(param)) {
            // Each naming adds one element, up to the array's maximum: a document cannot
            // make an array (and the memory it takes) grow without bound.
            if (array->getSize() >= array->getArrayParamInfo().getMaxSize()) {
                if (paramObjectLogger()->isErrorEnabled()) {
                    paramObjectLogger()->logVARGS(VLogger::Error, u"ParamObjectXMLDeserializer::fillObject", __LINE__,
                                                  u"Array %s is full (%d elements): element ignored", name,
                                                  array->getSize());
                }
                continue;
            }
            param = array->add();
            if (param == nullptr) {
                VAssertDoAssertion(u"ParamObjectXMLDeserializer::fillObject", __LINE__, "pArray != NULL");
                continue;
            }
        }
        if (auto* value = dynamic_cast<VParam*>(param)) {
            const char16_t* text = child->getAttribute(ParamObjectXMLSerializer::getValueString());
            try {
                classInfo.deserializeParamFromString(*value, text != nullptr ? text : u"");
            } catch (const RangeException& exception) {
                logOutOfRange(found->second->getSerializationName(), exception);
            }
        } else if (auto* nested = dynamic_cast<ParamObject*>(param)) {
            fillObject(*nested, *child);
        } else {
            VAssertDoAssertion(u"ParamObjectXMLDeserializer::fillObject", __LINE__, "false");
        }
    }
}

std::vector<AbstractParam*> ParamObjectXMLDeserializer::getObjects(const AbstractParamInfo& info) const {
    const auto it = m_results.find(&info);
    if (it == m_results.end()) {
        VAssertDoAssertion(u"ParamObjectXMLDeserializer::getObjects", __LINE__, "false");
        return {};
    }
    std::vector<AbstractParam*> objects;
    objects.reserve(it->second.size());
    for (const std::unique_ptr<AbstractParam>& object : it->second) {
        objects.push_back(object.get());
    }
    return objects;
}

std::vector<ParamObject*> ParamObjectXMLDeserializer::getParamObjects(const ObjectClassInfo& classInfo) const {
    std::vector<ParamObject*> objects;
    for (AbstractParam* entry : getObjects(classInfo)) {
        if (auto* object = dynamic_cast<ParamObject*>(entry)) {
            objects.push_back(object);
        }
    }
    return objects;
}

std::vector<std::unique_ptr<AbstractParam>> ParamObjectXMLDeserializer::takeObjects(const AbstractParamInfo& info) {
    const auto it = m_results.find(&info);
    if (it == m_results.end()) {
        VAssertDoAssertion(u"ParamObjectXMLDeserializer::takeObjects", __LINE__, "false");
        return {};
    }
    return std::exchange(it->second, {});
}
