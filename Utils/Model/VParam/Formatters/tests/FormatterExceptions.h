#pragma once

#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/RangeExceptions.h"

// The exception types the formatter and parameter tests expect.
using ExpectedFormatException = FormatException;
using ExpectedIntegerRangeException = IntegerRangeException;
using ExpectedEmptyRangeException = EmptyRangeException;
using ExpectedDateRangeException = DateRangeException;
