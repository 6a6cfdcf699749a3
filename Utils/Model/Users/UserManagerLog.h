#pragma once

#include <memory>

class VLogger;

// The logger "UserManager", which the user manager, its storage, its account rules and the
// accounts file all write to.
const std::shared_ptr<VLogger>& userManagerLogger();

// Text numbers of the built-in accounts' names and details in the language tables.
namespace BuiltInAccountTexts {
inline constexpr int designerName = 1116;
inline constexpr int nooneName = 1131;
inline constexpr int designerDetails = 1126;
inline constexpr int nooneDetails = 1132;
}  // namespace BuiltInAccountTexts
