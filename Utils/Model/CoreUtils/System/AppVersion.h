#pragma once

#include <array>

#include "Utils/Model/Base/InternationalString.h"

// The texts of a program's version record.
class IAppVersion {
public:
    // The named entries of a version record, numbered in the alphabetical order of their names.
    enum ExecutableAttribute {
        Comments,
        CompanyName,
        FileDescription,
        FileVersion,
        InternalName,
        LegalCopyright,
        LegalTrademarks,
        OriginalFilename,
        PrivateBuild,
        ProductName,
        ProductVersion,
        SpecialBuild,
    };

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
    static constexpr int kEntryCount = SpecialBuild + 1;

    // The main program's record.
    AppVersion();
    // The record of another program file: empty, as no file here has one.
    explicit AppVersion(const char16_t* filePath);
    // A record with the given entries, indexed by ExecutableAttribute.
    explicit AppVersion(const std::array<InternationalString, kEntryCount>& entries);

    InternationalString getCompanyName() const override { return getVersionAttribute(CompanyName); }
    InternationalString getProductName() const override { return getVersionAttribute(ProductName); }
    InternationalString getProductVersion() const override { return getVersionAttribute(ProductVersion); }

    // The name of an entry ("Comments", "CompanyName", ...); null for a number outside 0-11.
    static const char16_t* getInternalAttributeNameString(int entry);

private:
    InternationalString getVersionAttribute(int entry) const;

    std::array<InternationalString, kEntryCount> m_entries;
};
