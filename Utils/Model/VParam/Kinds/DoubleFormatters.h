#pragma once

#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"

// The shared formatters with 0, 1, 2 and 3 decimals that descriptions name. They are
// constant-initialised, so descriptions made while the program loads may use them, and
// they last until the program exits. DoubleFormatter::DoubleFormatterDefault formats as
// DoubleFormatter3 does.
extern const DoubleFormatter DoubleFormatter0;
extern const DoubleFormatter DoubleFormatter1;
extern const DoubleFormatter DoubleFormatter2;
extern const DoubleFormatter DoubleFormatter3;
