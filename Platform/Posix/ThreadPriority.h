#pragma once

namespace orv::posix {

// Sets the niceness of the calling thread alone (higher yields more to other work), as a
// background task does so as not to slow what the user waits for. False when refused.
bool setCurrentThreadNiceness(int niceness);

}  // namespace orv::posix
