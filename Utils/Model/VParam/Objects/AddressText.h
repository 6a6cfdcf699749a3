#pragma once

#include "Utils/Model/Base/InternationalString.h"

class AddressType;

// The dotted text of an address that users see and type: "G2.P3.4.005.06", optionally
// preceded by the site's abbreviation.
namespace AddressText {

// From `topLevel` down to the larger of `lowestLevel` and the address's min level; the
// network level is never shown.
InternationalString toAddrString(const AddressType& address, int topLevel, int lowestLevel, bool showSite);
// From the address's max level down to its min level.
InternationalString stringFromAddressType(const AddressType& address, bool showSite);
// Reads the items of the text into the address from `topLevel` down (keeping its levels
// above); a byte value of 256 or more raises InvalidAddressException.
bool fromAddrString(AddressType& address, const char16_t* text, int topLevel);

}  // namespace AddressText
