#pragma once

#include "Utils/Model/Base/VParamKey.h"

class ParamObject;

// Hears which parameters of a parameter object changed (keys as paths from the object) and
// when the object changed its class schema. Listeners are not owned by the objects they
// listen to and must unregister before they go.
class ParamObjectListener {
public:
    virtual ~ParamObjectListener() = default;
    virtual void objectParamsChanged(ParamObject& object, const VParamKeyList& keys) = 0;
    virtual void objectMutated(ParamObject& /*object*/) {}

protected:
    ParamObjectListener() = default;
    // A copy listens to nothing.
    ParamObjectListener(const ParamObjectListener&) noexcept {}
    ParamObjectListener& operator=(const ParamObjectListener&) noexcept { return *this; }
};
