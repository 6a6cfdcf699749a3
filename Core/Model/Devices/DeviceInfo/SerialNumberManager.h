#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

// Hands out short 16-bit ids for 32-bit serial numbers, for protocols that have room for
// only 16 bits, and counts how many holders use each id. The same serial number keeps its
// id while anyone holds it; an id no one holds any more is given out again, smallest first.
// Id 0 is never given out: it stands for "no id".
//
// Used by one thread at a time; it takes no locks.
class SerialNumberManager : public VSingleton<SerialNumberManager> {
    friend class VSingleton<SerialNumberManager>;

public:
    using VSingleton<SerialNumberManager>::destroy;
    using VSingleton<SerialNumberManager>::replace;

    static constexpr std::uint16_t NoId = 0;

    // Public so that tests can hold a manager of their own.
    SerialNumberManager() = default;
    ~SerialNumberManager() override = default;
    SerialNumberManager(const SerialNumberManager&) = delete;
    SerialNumberManager& operator=(const SerialNumberManager&) = delete;

    // The id of the serial number, one more holder counted; a serial number not yet held
    // gets the smallest free id. When all ids 1 to 65535 are taken the broken precondition
    // is reported and the answer is NoId, with nothing entered.
    std::uint16_t addSerialNumber(std::int32_t serial);
    // One holder fewer; the id is free again when none is left. An id not handed out is
    // reported and changes nothing.
    void removeSerialNumber(std::uint16_t id);

    // The serial number behind the id; empty (unknown) for an id not handed out.
    std::optional<std::int32_t> getSerialNumber(std::uint16_t id) const;
    // How many hold the id; 0 for an id not handed out.
    int getReferenceCount(std::uint16_t id) const;
    std::size_t size() const { return m_serialNumbers.size(); }

private:
    struct Entry {
        std::int32_t serial = 0;
        int references = 0;
    };

    std::uint16_t addNewSerialNumber(std::int32_t serial);
    // The smallest id not in use, or NoId when every id is taken.
    std::uint16_t smallestFreeId() const;

    std::map<std::uint16_t, Entry> m_serialNumbers;
    std::unordered_map<std::int32_t, std::uint16_t> m_idBySerial;
    // Every id below m_firstNeverUsed that is not in use: together they give the first gap
    // in the ascending ids without walking them.
    std::set<std::uint16_t> m_freedIds;
    std::uint32_t m_firstNeverUsed = 1;
};
