#pragma once

#include <map>

#include "Utils/Model/Base/LocaleSource.h"

// A locale given item by item. It starts as British English (day-month-year with "/",
// 24-hour clock with ":", markers AM and PM, "." as decimal point); `set` changes an
// item and `remove` makes it unreadable.
class FixedLocaleSource : public LocaleSource {
public:
    FixedLocaleSource();

    FixedLocaleSource& set(LocaleItem item, InternationalString value);
    FixedLocaleSource& remove(LocaleItem item);
    FixedLocaleSource& setSystemDefaultLangId(std::uint16_t langId);

    std::optional<InternationalString> getSetting(LocaleItem item) const override;
    std::uint16_t getSystemDefaultLangId() const override;

private:
    std::map<LocaleItem, InternationalString> m_items;
    std::uint16_t m_langId;
};
