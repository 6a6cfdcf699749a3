#include "Utils/Model/VParam/Kinds/DoubleFormatters.h"

constinit const DoubleFormatter DoubleFormatter0(0);
constinit const DoubleFormatter DoubleFormatter1(1);
constinit const DoubleFormatter DoubleFormatter2(2);
constinit const DoubleFormatter DoubleFormatter3(3);
