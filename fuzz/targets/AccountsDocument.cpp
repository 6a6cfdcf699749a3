// The accounts document: the XML inside the sealed accounts file (accounts, retry time,
// failed-logon names), read by UserAccountsFile::parseDocument from plain bytes, as it is
// once the file is opened. Besides the sanitizers it checks that a document either reads
// or is refused as an invalid file; that every account value read lies within its
// declared range and the failed names within their capacity; and that what reads is
// written and read back the same.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Users/UserAccountClassInfo.h"
#include "Utils/Model/Users/UserAccountsFile.h"

namespace {

void checkRanges(const UserAccountsFile::Contents& contents) {
    orv::fuzz::require(contents.failedLogonNames.size() <= FailedLogonNames::capacity,
                       "more failed names read than kept");
    for (const auto& account : contents.accounts) {
        orv::fuzz::require(account->getFailedLogons() >= 0 && account->getFailedLogons() <= FailedLogonNames::maximumCount,
                           "a failed-logon count read outside its range");
        orv::fuzz::require(account->getUserId().length() <= UserAccountClassInfo::maximumNameLength,
                           "an account name read longer than allowed");
    }
}

UserAccountsFile::Bytes rebuild(const UserAccountsFile::Contents& contents) {
    std::vector<const UserAccount*> accounts;
    for (const auto& account : contents.accounts) {
        accounts.push_back(account.get());
    }
    return UserAccountsFile::buildDocument(contents.retryTime.value_or(0), accounts, contents.failedLogonNames);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const UserAccountClassInfo classInfo;
    const UserAccountsFile::Bytes document(data, data + size);
    UserAccountsFile::Contents contents;
    try {
        contents = UserAccountsFile::parseDocument(document, classInfo);
    } catch (const InvalidFileFormatException&) {
        return 0;
    }
    checkRanges(contents);

    const UserAccountsFile::Bytes written = rebuild(contents);
    UserAccountsFile::Contents again;
    try {
        again = UserAccountsFile::parseDocument(written, classInfo);
    } catch (const InvalidFileFormatException&) {
        orv::fuzz::fuzzFailure("an accounts document written from one read is refused");
    }
    orv::fuzz::require(again.accounts.size() == contents.accounts.size(), "accounts lost or gained by a rewrite");
    orv::fuzz::require(rebuild(again) == written, "an accounts document does not read back as written");
    return 0;
}
