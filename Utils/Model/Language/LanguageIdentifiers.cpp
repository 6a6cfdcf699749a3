#include "Utils/Model/Language/LanguageIdentifiers.h"

#include <algorithm>
#include <array>

namespace {

struct KnownLanguage {
    std::uint16_t id;
    const char16_t* abbreviation;
    const char16_t* name;
};

// Sorted by identifier.
constexpr std::array<KnownLanguage, 58> kKnownLanguages = {{
    {1025, u"ARA", u"Arabic (Saudi Arabia)"},  {1026, u"BGR", u"Bulgarian"},
    {1027, u"CAT", u"Catalan"},                {1028, u"CHT", u"Chinese (Traditional)"},
    {1029, u"CSY", u"Czech"},                  {1030, u"DAN", u"Danish"},
    {1031, u"DEU", u"German (Germany)"},       {1032, u"ELL", u"Greek"},
    {1033, u"ENU", u"English (United States)"}, {1034, u"ESP", u"Spanish (Traditional Sort)"},
    {1035, u"FIN", u"Finnish"},                {1036, u"FRA", u"French (France)"},
    {1037, u"HEB", u"Hebrew"},                 {1038, u"HUN", u"Hungarian"},
    {1039, u"ISL", u"Icelandic"},              {1040, u"ITA", u"Italian (Italy)"},
    {1041, u"JPN", u"Japanese"},               {1042, u"KOR", u"Korean"},
    {1043, u"NLD", u"Dutch (Netherlands)"},    {1044, u"NOR", u"Norwegian (Bokmal)"},
    {1045, u"PLK", u"Polish"},                 {1046, u"PTB", u"Portuguese (Brazil)"},
    {1048, u"ROM", u"Romanian"},               {1049, u"RUS", u"Russian"},
    {1050, u"HRV", u"Croatian"},               {1051, u"SKY", u"Slovak"},
    {1053, u"SVE", u"Swedish"},                {1054, u"THA", u"Thai"},
    {1055, u"TRK", u"Turkish"},                {1057, u"IND", u"Indonesian"},
    {1058, u"UKR", u"Ukrainian"},              {1060, u"SLV", u"Slovenian"},
    {1061, u"ETI", u"Estonian"},               {1062, u"LVI", u"Latvian"},
    {1063, u"LTH", u"Lithuanian"},             {1066, u"VIT", u"Vietnamese"},
    {1081, u"HIN", u"Hindi"},                  {1086, u"MSL", u"Malay (Malaysia)"},
    {2052, u"CHS", u"Chinese (Simplified)"},   {2055, u"DES", u"German (Switzerland)"},
    {2057, u"ENG", u"English (United Kingdom)"}, {2058, u"ESM", u"Spanish (Mexico)"},
    {2060, u"FRB", u"French (Belgium)"},       {2064, u"ITS", u"Italian (Switzerland)"},
    {2067, u"NLB", u"Dutch (Belgium)"},        {2070, u"PTG", u"Portuguese (Portugal)"},
    {3076, u"ZHH", u"Chinese (Hong Kong)"},    {3079, u"DEA", u"German (Austria)"},
    {3081, u"ENA", u"English (Australia)"},    {3082, u"ESN", u"Spanish (Spain)"},
    {3084, u"FRC", u"French (Canada)"},        {4100, u"ZHI", u"Chinese (Singapore)"},
    {4105, u"ENC", u"English (Canada)"},       {4108, u"FRS", u"French (Switzerland)"},
    {5129, u"ENZ", u"English (New Zealand)"},  {6153, u"ENI", u"English (Ireland)"},
    {7177, u"ENS", u"English (South Africa)"}, {9225, u"ENB", u"English (Caribbean)"},
}};

const KnownLanguage* findLanguage(std::uint16_t languageId) {
    const auto it = std::lower_bound(kKnownLanguages.begin(), kKnownLanguages.end(), languageId,
                                     [](const KnownLanguage& known, std::uint16_t id) { return known.id < id; });
    return it != kKnownLanguages.end() && it->id == languageId ? &*it : nullptr;
}

}  // namespace

InternationalString getLanguageAbbreviation(std::uint16_t languageId) {
    const KnownLanguage* known = findLanguage(languageId);
    return known != nullptr ? InternationalString(known->abbreviation) : InternationalString();
}

InternationalString getLanguageDisplayName(std::uint16_t languageId) {
    const KnownLanguage* known = findLanguage(languageId);
    return known != nullptr ? InternationalString(known->name) : InternationalString();
}
