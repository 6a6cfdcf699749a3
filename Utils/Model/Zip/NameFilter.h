#pragma once

#include "Utils/Model/Base/InternationalString.h"

// Chooses the entries that VZip::extractAllFilesToDirectory extracts.
class NameFilter {
public:
    virtual ~NameFilter() = default;
    // True when the entry of that name (its path inside the archive) is to be extracted.
    virtual bool accept(const InternationalString& name) = 0;
};
