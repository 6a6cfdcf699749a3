#include "Platform/Process/OSRelease.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace orv::platform {

namespace {

constexpr std::size_t kMaxOsReleaseBytes = 64 * 1024;

bool validKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// The value of an assignment; false when its quoting is broken.
bool unquote(std::string_view raw, std::string& value) {
    value.clear();
    if (raw.empty()) {
        return true;
    }
    const char quote = raw.front();
    if (quote != '"' && quote != '\'') {
        value.assign(raw);
        return true;
    }
    if (raw.size() < 2 || raw.back() != quote) {
        return false;
    }
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (quote == '"' && c == '\\' && i + 1 < inner.size()) {
            const char next = inner[i + 1];
            if (next == '"' || next == '\\' || next == '$' || next == '`') {
                c = next;
                ++i;
            }
        }
        value.push_back(c);
    }
    return true;
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::map<std::string, std::string> readOsReleaseFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text(kMaxOsReleaseBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseOsRelease(text);
}

}  // namespace

std::map<std::string, std::string> parseOsRelease(std::string_view text) {
    std::map<std::string, std::string> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || !validKey(std::string_view(line).substr(0, eq))) {
            continue;
        }
        std::string value;
        if (unquote(std::string_view(line).substr(eq + 1), value)) {
            fields[line.substr(0, eq)] = value;
        }
    }
    return fields;
}

std::map<std::string, std::string> readOsRelease() {
    auto fields = readOsReleaseFile("/etc/os-release");
    if (fields.empty()) {
        fields = readOsReleaseFile("/usr/lib/os-release");
    }
    return fields;
}

void parseKernelRelease(std::string_view release, int& major, int& minor, int& patch) {
    int* parts[3] = {&major, &minor, &patch};
    for (int* part : parts) {
        *part = 0;
    }
    std::size_t i = 0;
    for (int* part : parts) {
        if (i >= release.size() || release[i] < '0' || release[i] > '9') {
            return;
        }
        long long value = 0;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            value = std::min<long long>(value * 10 + (release[i] - '0'), 1000000);
            ++i;
        }
        *part = static_cast<int>(value);
        if (i >= release.size() || release[i] != '.') {
            return;
        }
        ++i;
    }
}

bool readKernelInfo(KernelInfo& info) {
    utsname names {};
    if (::uname(&names) != 0) {
        return false;
    }
    info.sysname = names.sysname;
    info.release = names.release;
    info.machine = names.machine;
    parseKernelRelease(info.release, info.major, info.minor, info.patch);
    return true;
}

bool is64BitMachine(std::string_view machine) {
    return machine == "x86_64" || machine == "aarch64" || machine == "ppc64" || machine == "ppc64le" ||
           machine == "s390x" || machine == "riscv64" || machine == "mips64" || machine == "loongarch64" ||
           machine == "sparc64" || machine == "alpha";
}

bool is32BitMachine(std::string_view machine) {
    return machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686" ||
           machine.starts_with("armv") || machine == "arm" || machine == "ppc" || machine == "mips" ||
           machine == "s390" || machine == "riscv32";
}

std::string describeOperatingSystem(const std::map<std::string, std::string>& osRelease, const KernelInfo& kernel) {
    auto field = [&](const char* key) {
        auto found = osRelease.find(key);
        return found == osRelease.end() ? std::string() : found->second;
    };
    std::string text = field("PRETTY_NAME");
    if (text.empty()) {
        text = field("NAME");
        const std::string version = field("VERSION");
        if (!text.empty() && !version.empty()) {
            text.push_back(' ');
            text.append(version);
        }
    }
    if (text.empty()) {
        text = kernel.sysname;
    }
    if (!kernel.release.empty()) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.append("(kernel ").append(kernel.release).push_back(')');
    }
    if (text.empty()) {
        return text;
    }
    if (is64BitMachine(kernel.machine)) {
        text += ", 64-bit";
    } else if (is32BitMachine(kernel.machine)) {
        text += ", 32-bit";
    }
    return text;
}

}  // namespace orv::platform
