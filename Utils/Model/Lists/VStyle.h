#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// How one cell looks, as a column renderer describes it without knowing where the cell
// goes: a grid cell, a printed table, ... Each medium overrides what it can show; the
// rest keeps these defaults, under which every setter does nothing and every query
// answers false. Setters return the style so that a renderer can chain them.
class VStyle {
public:
    enum class Alignment { Left, Center, Right };
    // 0x00BBGGRR, red in the low byte.
    using Color = std::uint32_t;
    // The kind of control a cell edits with (text box, check box, choice list, ...), as
    // the medium numbers them.
    using ControlId = std::uint16_t;

    VStyle() = default;
    VStyle(const VStyle&) = default;
    VStyle& operator=(const VStyle&) = default;
    virtual ~VStyle() = default;

    virtual VStyle& setValue(const InternationalString& /*text*/) { return *this; }
    virtual VStyle& setValue(const char16_t* /*text*/) { return *this; }
    virtual VStyle& setTooltip(const InternationalString& /*text*/) { return *this; }
    virtual VStyle& setFont(const char16_t* /*faceName*/, int /*size*/) { return *this; }
    virtual VStyle& setWeight(std::int32_t /*weight*/) { return *this; }
    virtual VStyle& setBold(bool /*bold*/) { return *this; }
    virtual VStyle& setItalic(bool /*italic*/) { return *this; }
    virtual VStyle& setUnderline(bool /*underline*/) { return *this; }
    virtual VStyle& setStrikeOut(bool /*strikeOut*/) { return *this; }
    virtual VStyle& setControl(ControlId /*control*/) { return *this; }
    virtual bool getEnabled() const { return false; }
    virtual VStyle& setEnabled(bool /*enabled*/) { return *this; }
    virtual VStyle& setHorizontalAlignment(Alignment /*alignment*/) { return *this; }
    // Sets the flag, despite its name: renderers written against this name call it so.
    // Grid styles add setIncludeReadOnly of their own.
    virtual VStyle& getIncludeReadOnly(bool /*includeReadOnly*/) { return *this; }
    virtual bool getIncludeReadOnly() const { return false; }
    virtual bool getReadOnly() const { return false; }
    virtual VStyle& setReadOnly(bool /*readOnly*/) { return *this; }
    virtual VStyle& setMaxLength(std::uint16_t /*length*/) { return *this; }
    virtual VStyle& setWrapText(bool /*wrap*/) { return *this; }
    // The choices a choice-list cell offers, as one text.
    virtual VStyle& setChoiceList(const InternationalString& /*choices*/) { return *this; }
    virtual VStyle& setChoiceList(const char16_t* /*choices*/) { return *this; }
    virtual VStyle& setTextColor(Color /*color*/) { return *this; }
    virtual VStyle& setInterior(Color /*background*/) { return *this; }
};
