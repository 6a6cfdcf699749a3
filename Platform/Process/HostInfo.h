#pragma once

#include <string>

namespace orv::platform {

// This computer's name (the kernel's host name); empty when it cannot be read.
std::string hostName();

}  // namespace orv::platform
