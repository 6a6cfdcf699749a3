#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

// The argument file "elevated_cmd_args.txt" that hands an administrator command to the admin
// helper: the command, then each argument, one item per line, UTF-8, each line ended by a
// line feed, no byte-order mark. The reader here is the one the helper follows.
namespace ElevatedCommandArgs {

inline constexpr const char* kFileName = "elevated_cmd_args.txt";
// A larger file is not an argument file; the helper reads nothing from it.
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Creates the file exclusively (an existing file or a link at the path fails the call) with
// mode 0600 and writes the items; false when any step fails (a half-written file is removed).
// Items holding a line break cannot be written: they would reach the helper as other items.
bool write(const std::filesystem::path& file, const InternationalString& command,
           const std::vector<InternationalString>& arguments);

// One item per line (LF or CRLF); a last empty line at the end of the file is no item. A
// file that cannot be opened, or is too large, gives no items.
//
// The file says what runs with administrator rights, so only a file that its owner alone
// could have written is read: a link at the path is not followed, a pipe there is not
// waited on, and anything but a regular file of the owner, or one that group or others may
// write, gives no items. The owner is the user who asked for the command: this process's
// effective user unless given (a helper started through the launcher runs as root and
// names the user the launcher reports).
std::vector<InternationalString> read(const std::filesystem::path& file,
                                      std::optional<std::uint32_t> owner = std::nullopt);

}  // namespace ElevatedCommandArgs
