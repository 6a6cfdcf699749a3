#pragma once

#include "Utils/Model/VParam/InternationalString.h"

// The user text of a string number from the language library, for the parameter
// descriptions and exceptions; 0 or a number without text gives the empty text.
InternationalString loadParamText(int number);
