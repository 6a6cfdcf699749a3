#pragma once

// Advisory whole-file locks (flock) on open descriptors: they bind every process that
// asks for them, and go with the last descriptor of the open file. Each returns false on
// failure, with errno telling why.
namespace orv::posix {

// Takes the exclusive lock without waiting: EWOULDBLOCK when another holder has it.
bool tryLockExclusively(int fd);
// Takes the exclusive lock, waiting as long as another holder has it; a signal does not
// end the wait.
bool lockExclusively(int fd);

}  // namespace orv::posix
