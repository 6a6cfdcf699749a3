#pragma once

// The application's access levels, ordered by privilege.
namespace AccessLevels {
enum AccessLevel : int {
    NoAccess = 0,
    Basic = 2,
    User = 5,
    Administrator = 10,
    Designer = 50,
};
}  // namespace AccessLevels
