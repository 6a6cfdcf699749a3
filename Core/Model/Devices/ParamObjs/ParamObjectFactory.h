#pragma once

#include <memory>

class ObjectClassInfo;

// Sets up newly created parameter objects: it is handed to AbstractParam::setup and to
// the array operations that create elements, and gives elements their associated data.
// Device families provide the concrete factories; a null factory is always allowed.
class ParamObjectFactory {
public:
    virtual ~ParamObjectFactory() = default;

    // A new copy, owned by the caller.
    virtual std::unique_ptr<ParamObjectFactory> clone() const = 0;
    // Run once after every family has registered its classes; nothing by default.
    virtual void setup() {}
    // The schema of the associated data that objects of the given class carry, or null
    // when they carry none.
    virtual const ObjectClassInfo* getAssociatedDataForParamObject(
        const ObjectClassInfo& objectClass) const = 0;

protected:
    ParamObjectFactory() = default;
    ParamObjectFactory(const ParamObjectFactory&) = default;
    ParamObjectFactory& operator=(const ParamObjectFactory&) = default;
};
