#pragma once

#include <stdexcept>

// The exception types the formatter tests expect for a refused text and for a number
// out of range.
using ExpectedFormatException = std::invalid_argument;
using ExpectedIntegerRangeException = std::out_of_range;
using ExpectedEmptyRangeException = std::range_error;
using ExpectedDateRangeException = std::range_error;
