#pragma once

#include "Utils/Model/VParam/Objects/ParamObject.h"

class ExtendableObjectClassInfo;

// A parameter object of an extendable schema: its parameter list may lag behind the
// schema (a description added after the object was made gets its parameter only through
// createParameter), so lookups search the list itself whenever it differs from the
// schema's lookup.
class ExtendableParamObject : public ParamObject {
public:
    using ParamObject::getParam;
    const AbstractParam* getParam(VParamKey& key) const override;

    ExtendableParamObject& operator=(const ExtendableParamObject& other) {
        ParamObject::operator=(other);
        return *this;
    }

    const ExtendableObjectClassInfo& getExtendableObjClassInfo() const;
    // Creates the parameter of a description that the schema has gained and puts it in
    // the list in id order; returns it (null, reported, when the schema lacks the id).
    AbstractParam* createParameter(std::uint16_t id);

protected:
    explicit ExtendableParamObject(const ExtendableObjectClassInfo& classInfo);
    ExtendableParamObject(const ExtendableParamObject& other) = default;

    // Null for an index at or beyond the count.
    AbstractParam* getParamAt(int index) const override;
};
