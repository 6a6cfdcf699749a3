#include "Utils/Model/Base/FixedLocaleSource.h"

FixedLocaleSource::FixedLocaleSource()
    : m_items{{LocaleItem::DecimalSeparator, u"."},
              {LocaleItem::NegativeSign, u"-"},
              {LocaleItem::TimeSeparator, u":"},
              {LocaleItem::DateSeparator, u"/"},
              {LocaleItem::AMDesignator, u"AM"},
              {LocaleItem::PMDesignator, u"PM"},
              {LocaleItem::EnglishCountryName, u"United Kingdom"},
              {LocaleItem::IsoLanguageName, u"en"},
              {LocaleItem::DateOrder, u"1"},
              {LocaleItem::ClockFormat, u"1"},
              {LocaleItem::TimeMarkerPosition, u"0"},
              {LocaleItem::CountryCode, u"44"}},
      m_langId(0x0809) {}

FixedLocaleSource& FixedLocaleSource::set(LocaleItem item, InternationalString value) {
    m_items[item] = std::move(value);
    return *this;
}

FixedLocaleSource& FixedLocaleSource::remove(LocaleItem item) {
    m_items.erase(item);
    return *this;
}

FixedLocaleSource& FixedLocaleSource::setSystemDefaultLangId(std::uint16_t langId) {
    m_langId = langId;
    return *this;
}

std::optional<InternationalString> FixedLocaleSource::getSetting(LocaleItem item) const {
    const auto found = m_items.find(item);
    if (found == m_items.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::uint16_t FixedLocaleSource::getSystemDefaultLangId() const {
    return m_langId;
}
