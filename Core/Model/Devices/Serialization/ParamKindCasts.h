#pragma once

#include "Utils/Model/VParam/AbstractParam.h"

#include <typeinfo>

class VParam;

// Kind tests on the field path of every message. dynamic_cast walks the parameter
// hierarchy comparing type names at every step and took most of a field's time; these
// reach the same answer more cheaply.

// The parameter as a single value, or null for a container; found by the parameter's own
// double dispatch.
VParam* singleValueOf(AbstractParam& param);
const VParam* singleValueOf(const AbstractParam& param);

// The parameter as a Param when it is one. A field nearly always meets the very class it
// expects, which one type comparison confirms; any other class takes the dynamic_cast, so
// the answer is the same in every case.
template <class Param>
const Param* kindCast(const AbstractParam& param) {
    if (typeid(param) == typeid(Param)) {
        return static_cast<const Param*>(&param);
    }
    return dynamic_cast<const Param*>(&param);
}

template <class Param>
Param* kindCast(AbstractParam& param) {
    if (typeid(param) == typeid(Param)) {
        return static_cast<Param*>(&param);
    }
    return dynamic_cast<Param*>(&param);
}
