#pragma once

#include "Utils/Model/Users/UserAccountsFile.h"

#include <cstdint>
#include <vector>

// The data check of "UserAccounts.dat" as the per-computer settings keep it: "UserData" the
// check of the file in place, "UserHashType" its kind, and "UserDataNext" the check of a file
// that a save is putting in place. A save stores the new file's check beside the old one
// before the file is replaced, and keeps only the new one once it is in place, so that the
// file and the stored checks never disagree: a crash or a failed write at any point of a
// save leaves the old file or the new one, and the check of either is stored.
//
// The checks are HMACs under the accounts' key (the older kind: a digest combined with the
// installation), so a stored check is no help in forging a file that matches it.
class AccountsDataCheck {
public:
    using Bytes = std::vector<std::uint8_t>;
    using HashType = UserAccountsFile::HashType;

    struct Stored {
        Bytes current;                             // empty until the first save
        HashType currentType = HashType::LegacySha256;
        Bytes next;                                // empty but while a file is being put in place
        bool declared = false;                     // false when the host declared no settings for it
    };
    enum class Match { none, current, next };

    static Stored read();
    // Which stored check is the computed one, compared in constant time. A check of the older
    // kind matches only a current check of that kind; "next" is always of the sealed kind.
    static Match match(const Stored& stored, const Bytes& computed, HashType type);

    // Before a new file goes in place: its check is stored beside the current one, and the
    // settings are written now. False when they could not be written (nothing may be
    // replaced then).
    static bool beginSwitch(const Bytes& next);
    // Once the new file is in place: its check (of the sealed kind) is the only one stored,
    // and the settings are written now; false when they could not be written.
    static bool completeSwitch(const Bytes& check);
    // Keeps only the current check when another is still stored beside it (a save that
    // stopped before its file was in place); false when that could not be written.
    static bool forgetNext();
};
