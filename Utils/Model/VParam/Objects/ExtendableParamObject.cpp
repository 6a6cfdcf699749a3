#include "Utils/Model/VParam/Objects/ExtendableParamObject.h"

#include "Utils/Model/VParam/Objects/ExtendableObjectClassInfo.h"
#include "Utils/Model/Base/VAssert.h"

ExtendableParamObject::ExtendableParamObject(const ExtendableObjectClassInfo& classInfo) : ParamObject(classInfo) {}

const ExtendableObjectClassInfo& ExtendableParamObject::getExtendableObjClassInfo() const {
    return static_cast<const ExtendableObjectClassInfo&>(getObjClassInfo());
}

const AbstractParam* ExtendableParamObject::getParam(VParamKey& key) const {
    const ExtendableObjectClassInfo& schema = getExtendableObjClassInfo();
    schema.ensureLookup();
    if (getParamList()->size() == schema.getParamLookup().size()) {
        return ParamObject::getParam(key);
    }
    // Here a key naming the object's own id does not give the object.
    return findInList(key);
}

AbstractParam* ExtendableParamObject::getParamAt(int index) const {
    getExtendableObjClassInfo().ensureLookup();
    if (index >= 0 && static_cast<std::size_t>(index) >= getParamCount()) {
        return nullptr;
    }
    return ParamObject::getParamAt(index);
}

AbstractParam* ExtendableParamObject::createParameter(std::uint16_t id) {
    const ExtendableObjectClassInfo& schema = getExtendableObjClassInfo();
    schema.ensureLookup();
    const AbstractParamInfo* info = schema.getParamInfoById(id);
    if (info == nullptr) {
        VAssertDoAssertion(u"ExtendableParamObject::createParameter", __LINE__, "pParamInfo != NULL");
        return nullptr;
    }
    std::unique_ptr<AbstractParam> param = info->createAbsParam();
    if (!param) {
        VAssertDoAssertion(u"ExtendableParamObject::createParameter", __LINE__, "pNewParam != NULL");
        return nullptr;
    }
    AbstractParam* created = param.get();
    insertParameter(std::move(param));
    return created;
}
