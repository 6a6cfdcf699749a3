#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The facts about this computer that the computer key is built from. On Linux they are
// chosen to be the same at every start: the first physical network interface in name
// order, the machine id in place of the volume serial, the host name, and the processor
// vendor only where CPUID exists.
struct ComputerKeyInputs {
    std::vector<std::uint8_t> adapterAddress;  // empty when no physical Ethernet interface exists
    std::uint32_t volumeSerial = 0;
    std::uint32_t fileSystemFlags = 0;
    std::string computerName;
    std::array<std::uint32_t, 3> vendorWords{};  // CPUID leaf 0: EBX, ECX, EDX; zeros elsewhere

    // Reads the facts of the running computer.
    static ComputerKeyInputs readFromSystem();
    // The serial number taken from a machine id text (its first eight hex digits).
    static std::uint32_t serialFromMachineId(const std::string& machineId);
};

// A text key of upper-case hexadecimal characters derived from the computer's own
// properties, rebuilt at every start and never stored.
class ComputerKey : public VSingleton<ComputerKey> {
    friend class VSingleton<ComputerKey>;

public:
    using InputSource = std::function<ComputerKeyInputs()>;

    ~ComputerKey() override = default;

    std::string getKey() const { return m_key; }

    static std::string buildKey(const ComputerKeyInputs& inputs);

    // Replaces where the inputs come from (tests); takes effect for the next instance.
    static void setInputSource(InputSource source);
    // Drops the instance so that the next getReference builds the key again (tests).
    static void reset();

private:
    ComputerKey();

    std::string m_key;
};
