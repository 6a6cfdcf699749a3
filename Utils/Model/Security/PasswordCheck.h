#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <string>
#include <vector>

// A self-contained password check: the stored digests and the encoding name copied out
// of an account, so that the costly check can run on a worker thread while the account
// itself may change or go.
class PasswordCheck {
public:
    PasswordCheck(std::string argon2idDigest, std::vector<unsigned char> legacyDigest, InternationalString encodingName);

    // A check that never matches but costs what a real one costs (unknown account names).
    static PasswordCheck decoy();

    bool matches(std::u16string_view password) const;
    // The same check on a worker thread; the calling thread waits, pumping the UI
    // dispatcher when it is the UI thread, so the user interface stays responsive.
    bool matchesOffThread(const InternationalString& password) const;

private:
    std::string m_argon2idDigest;
    std::vector<unsigned char> m_legacyDigest;
    InternationalString m_encodingName;
    bool m_isDecoy = false;
};
