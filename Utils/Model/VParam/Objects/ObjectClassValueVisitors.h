#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <cstdint>
#include <utility>

// The text of a parameter inside a parameter object, as class schemas write it to files:
// fixed words for booleans, seconds for times and dates, locale-neutral numbers for
// doubles, the integer for durations and enumerations, and the parameter's own text for
// every other kind.
//
// Times and dates are written and read with all 64 bits of their seconds, so that a time
// after 2038 reads back as it was written.
class ObjectClassSerializerVisitor : public VParamVisitor {
public:
    void visitBoolParam(BoolParam& param) override;
    void visitTimeParam(TimeParam& param) override;
    void visitDateOnlyParam(DateOnlyParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;
    void visitDurationParam(BaseDurationParam& param) override;
    void visitEnumParam(EnumParam& param) override;
    void visitVParam(VParam& param) override;

    const InternationalString& getResult() const { return m_result; }
    // Hands the result over (the visitor is then done with it).
    InternationalString takeResult() { return std::move(m_result); }

    // The shortest text that reads back as exactly this double: C locale, the plain or the
    // exponent form, whichever is shorter ("1234.567", "7777777", "1e-05").
    static InternationalString doubleToText(double value);

private:
    void requireValue(const VParam& param, const char16_t* function, int line) const;
    InternationalString m_result;
};

// Reads such a text into a parameter, with notification. Range exceptions of the
// parameters and FormatException for a text that is not a number pass to the caller.
class ObjectClassDeserialisationVisitor : public VParamVisitor {
public:
    // A null text reads as the empty text.
    explicit ObjectClassDeserialisationVisitor(const char16_t* text) : m_pText(text != nullptr ? text : u"") {}

    void visitBoolParam(BoolParam& param) override;
    void visitTimeParam(TimeParam& param) override;
    void visitDateOnlyParam(DateOnlyParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;
    void visitDurationParam(BaseDurationParam& param) override;
    void visitEnumParam(EnumParam& param) override;
    void visitVParam(VParam& param) override;

    // A full stop as decimal point whatever the locale; leading blanks skipped, trailing
    // characters ignored; no digits at all reads as 0 for the empty text and raises
    // FormatException otherwise. Every text is read to the nearest double, so the texts of
    // doubleToText read back exactly and the six-digit texts of earlier versions still read.
    static double textToDouble(const char16_t* text);
    // A signed decimal 64-bit number; the empty text reads as 0; anything but digits,
    // blanks and a minus sign raises FormatException.
    static std::int64_t textToInt64(const char16_t* text);

private:
    const char16_t* m_pText;
};
