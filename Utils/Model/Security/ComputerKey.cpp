#include "Utils/Model/Security/ComputerKey.h"

#include "Platform/Process/HostInfo.h"
#include "Utils/Model/CoreUtils/Text/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

std::mutex& sourceLock() {
    static std::mutex lock;
    return lock;
}

ComputerKey::InputSource& inputSource() {
    static ComputerKey::InputSource source;
    return source;
}

std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "aa:bb:cc:dd:ee:ff" -> six bytes; empty when malformed or all zero.
std::vector<std::uint8_t> parseHardwareAddress(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    if (text.size() != 17) {
        return bytes;
    }
    for (std::size_t i = 0; i < 17; i += 3) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0 || (i + 2 < 17 && text[i + 2] != ':')) {
            return {};
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) {
        return {};
    }
    return bytes;
}

// The first physical Ethernet interface (one backed by a device, ARP type 1) in name
// order, so that the choice does not depend on the order the kernel lists them in.
std::vector<std::uint8_t> firstPhysicalEthernetAddress() {
    const std::filesystem::path root("/sys/class/net");
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::filesystem::path dir = root / name;
        if (!std::filesystem::exists(dir / "device", error) || readFirstLine(dir / "type") != "1") {
            continue;
        }
        std::vector<std::uint8_t> address = parseHardwareAddress(readFirstLine(dir / "address"));
        if (!address.empty()) {
            return address;
        }
    }
    return {};
}

std::array<std::uint32_t, 3> processorVendorWords() {
    std::array<std::uint32_t, 3> words{};
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) != 0) {
        words = {ebx, ecx, edx};
    }
#endif
    return words;
}

}  // namespace

std::uint32_t ComputerKeyInputs::serialFromMachineId(const std::string& machineId) {
    std::uint32_t serial = 0;
    int digits = 0;
    for (char c : machineId) {
        const int value = hexValue(c);
        if (value < 0) {
            continue;
        }
        serial = (serial << 4) | static_cast<std::uint32_t>(value);
        if (++digits == 8) {
            break;
        }
    }
    return serial;
}

ComputerKeyInputs ComputerKeyInputs::readFromSystem() {
    ComputerKeyInputs inputs;
    inputs.adapterAddress = firstPhysicalEthernetAddress();
    std::string machineId = readFirstLine("/etc/machine-id");
    if (machineId.empty()) {
        machineId = readFirstLine("/var/lib/dbus/machine-id");
    }
    inputs.volumeSerial = serialFromMachineId(machineId);
    inputs.computerName = orv::platform::hostName();
    inputs.vendorWords = processorVendorWords();
    return inputs;
}

std::string ComputerKey::buildKey(const ComputerKeyInputs& inputs) {
    std::vector<std::uint8_t> bytes = inputs.adapterAddress;
    for (char c : inputs.computerName) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    const std::uint32_t mask = inputs.volumeSerial ^ inputs.fileSystemFlags ^ inputs.vendorWords[0] ^
                               inputs.vendorWords[1] ^ inputs.vendorWords[2];
    std::string masked;
    masked.reserve(bytes.size());
    for (std::size_t j = 0; j < bytes.size(); ++j) {
        const auto maskByte = static_cast<std::uint8_t>((mask >> (8 * (j % 4))) & 0xFF);
        masked.push_back(static_cast<char>(bytes[j] ^ maskByte));
    }
    return convertAsciiToHex(masked);
}

void ComputerKey::setInputSource(InputSource source) {
    std::lock_guard<std::mutex> guard(sourceLock());
    inputSource() = std::move(source);
}

void ComputerKey::reset() { destroy(); }

ComputerKey::ComputerKey() {
    InputSource source;
    {
        std::lock_guard<std::mutex> guard(sourceLock());
        source = inputSource();
    }
    m_key = buildKey(source ? source() : ComputerKeyInputs::readFromSystem());
}
