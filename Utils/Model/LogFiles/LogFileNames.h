#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Utils/Model/Base/InternationalString.h"

// The names of the monthly log files and their archives, and the dates read back from them.
namespace LogFileNames {

struct YearMonth {
    std::int64_t year = 0;
    int month = 0;  // 1..12
    auto operator<=>(const YearMonth&) const = default;
};

// The local year and month now (the user-perceived wall clock).
YearMonth currentMonth();
YearMonth nextMonth(YearMonth month);
// The first day of this month two years back: older archives are deleted.
YearMonth archiveCutoff(YearMonth month);

// "<directory>/<baseName>-<year>-<month>.txt", numbers without leading zeros; empty when
// the directory or the base name is empty.
InternationalString monthlyFileName(const InternationalString& directory, const InternationalString& baseName,
                                    YearMonth month);
// The same path with another extension ("zip" for the archive of a month).
InternationalString withExtension(const InternationalString& path, std::u16string_view extension);
// "<directory>/<baseName>.bak", the readable copy of the file in use.
InternationalString readableCopyName(const InternationalString& directory, const InternationalString& baseName);
// Joins a directory and a file name with one "/".
InternationalString joinPath(const InternationalString& directory, std::u16string_view fileName);

// The year and month of a monthly file's or an archive's name ("ORVLog-2022-3.zip" gives 2022 and 3; an
// archive with a number after the month, "ORVLog-2022-3-1.zip" or "ORVLog-2022-3_1.zip",
// gives them too); nothing when they cannot be read as numbers.
std::optional<YearMonth> archiveMonth(std::u16string_view fileName);

}  // namespace LogFileNames
