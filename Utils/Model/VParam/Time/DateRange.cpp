#include "Utils/Model/VParam/Time/DateRange.h"

DateRange& DateRange::operator=(const DateRange& other) {
    if (this != &other) {
        RangeType::operator=(other);
        if (!isEmpty()) {
            if (getStart().isEmpty()) {
                setStart(getEnd());
            } else if (getEnd().isEmpty()) {
                setEnd(getStart());
            }
        }
    }
    return *this;
}
