#pragma once

#include <array>

#include "Utils/Model/VParam/InternationalString.h"

// The texts of a program's version record.
class IAppVersion {
public:
    virtual ~IAppVersion() = default;
    virtual InternationalString getCompanyName() const = 0;
    virtual InternationalString getProductName() const = 0;
    virtual InternationalString getProductVersion() const = 0;
};

// A version record. Programs built here carry no version resource, so the main program's
// record is compiled in (product "ORV", its version from the build) and the record of any
// other file is empty.
class AppVersion : public IAppVersion {
public:
    // The number of named entries of a version record.
    static constexpr int kEntryCount = 12;

    // The main program's record.
    AppVersion();
    // The record of another program file: empty, as no file here has one.
    explicit AppVersion(const char16_t* filePath);
    // A record with the given entries, indexed by entry number (see getInternalAttributeNameString).
    explicit AppVersion(const std::array<InternationalString, kEntryCount>& entries);

    InternationalString getCompanyName() const override { return getVersionAttribute(1); }
    InternationalString getProductName() const override { return getVersionAttribute(9); }
    InternationalString getProductVersion() const override { return getVersionAttribute(10); }

    // The name of entry number 0-11 ("Comments", "CompanyName", ...); null outside.
    static const char16_t* getInternalAttributeNameString(int entry);

private:
    InternationalString getVersionAttribute(int entry) const;

    std::array<InternationalString, kEntryCount> m_entries;
};
