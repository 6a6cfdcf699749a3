#pragma once

#include "Utils/Model/VParam/AbstractParam.h"
#include "Utils/Model/VParam/SameKindCast.h"

class VParam;

// Kind tests on the field path of every message. dynamic_cast walks the parameter
// hierarchy comparing type names at every step and took most of a field's time; these
// reach the same answer more cheaply (kindCast comes from the parameters' own header).

// The parameter as a single value, or null for a container; found by the parameter's own
// double dispatch.
VParam* singleValueOf(AbstractParam& param);
const VParam* singleValueOf(const AbstractParam& param);

