#include "Core/Model/Devices/Serialization/RecordTimeText.h"

#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/Formatters/DateFormatter.h"

namespace RecordTimeText {

InternationalString write(const TimeType& time) {
    static const DDMMYYYYHHMMSSFormatter fixedForm(u"%d/%m/%Y %H:%M:%S");
    return fixedForm.toString(time);
}

TimeType read(const InternationalString& text) {
    // An empty stamp is written as an empty text and must read back as one.
    if (text.empty()) {
        return TimeType();
    }
    // The parser splits at the locale's separators (a blank, the date separator, then the
    // time separator): the fixed ones are mapped onto those, so both forms parse.
    const InternationalString& delimiters = TimeDateFormatter::getDelimiters();
    InternationalString normalised = text;
    if (delimiters.size() >= 3) {
        for (char16_t& unit : normalised) {
            if (unit == u'/') {
                unit = delimiters[1];
            } else if (unit == u':') {
                unit = delimiters.back();
            }
        }
    }
    static const DDMMYYYYHHMMSSFormatter parser;
    return TimeType(parser.fromString(normalised.c_str()));
}

}  // namespace RecordTimeText
