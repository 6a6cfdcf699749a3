#include "Utils/Model/Security/PasswordCheck.h"

#include "Platform/Dispatch/Event.h"
#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/SecurityPassword.h"

#include <atomic>
#include <memory>
#include <thread>

PasswordCheck::PasswordCheck(std::string argon2idDigest, std::vector<unsigned char> legacyDigest,
                             InternationalString encodingName)
    : m_argon2idDigest(std::move(argon2idDigest)),
      m_legacyDigest(std::move(legacyDigest)),
      m_encodingName(std::move(encodingName)) {}

PasswordCheck PasswordCheck::decoy() {
    PasswordCheck check({}, {}, {});
    check.m_isDecoy = true;
    return check;
}

bool PasswordCheck::matches(std::u16string_view password) const {
    if (m_isDecoy) {
        PasswordDigest::verifyAgainstDecoy(password);
        return false;
    }
    if (!m_argon2idDigest.empty()) {
        return PasswordDigest::verifyArgon2id(m_argon2idDigest, password, m_encodingName);
    }
    return PasswordDigest::verifyLegacy(m_legacyDigest, password, m_encodingName);
}

bool PasswordCheck::matchesOffThread(const InternationalString& password) const {
    auto done = std::make_shared<orv::dispatch::Event>(orv::dispatch::Event::ResetMode::Manual, false);
    auto result = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([check = *this, text = password, done, result]() mutable {
        result->store(check.matches(text));
        SecurityPassword::wipe(text);
        done->set();
    });
    SynchronousWait::wait(*done, orv::dispatch::InfiniteTimeout);
    worker.join();
    return result->load();
}
