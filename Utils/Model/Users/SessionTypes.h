#pragma once

namespace AccessLevelChange {
enum Reason : int { Logon = 0, Logoff = 1, ForcedLogoff = 2 };
}

namespace InactivityWarning {
enum Type : int { UserLogoff = 0, SessionClose = 1 };
}
