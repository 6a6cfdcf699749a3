#pragma once

#include <boost/operators.hpp>

#include <cstdint>

// A BACnet object identifier: the object type in the top 10 bits of a 32-bit value and
// the instance number in the low 22. Ordered by the 32-bit value, so that identifiers
// of one type sort together by instance.
class BacnetObjectId : boost::totally_ordered<BacnetObjectId> {
public:
    static constexpr std::uint32_t kInstanceBits = 22;
    static constexpr std::uint32_t kInstanceMask = 0x3FFFFF;

    BacnetObjectId() = default;
    explicit BacnetObjectId(std::uint32_t objectId) : m_objectId(objectId) {}
    // Type bits above the tenth and instance bits above the twenty-second are dropped.
    BacnetObjectId(std::uint16_t objectType, std::uint32_t instance)
        : m_objectId(createObjectId(objectType, instance)) {}

    std::uint32_t getObjectId() const { return m_objectId; }
    std::uint16_t getObjectType() const { return objectTypeFromObjectId(m_objectId); }
    std::uint32_t getInstance() const { return objectInstanceFromObjectId(m_objectId); }
    bool isEmpty() const { return m_objectId == 0; }

    bool operator==(const BacnetObjectId& other) const { return m_objectId == other.m_objectId; }
    bool operator<(const BacnetObjectId& other) const { return m_objectId < other.m_objectId; }

    static std::uint32_t createObjectId(std::uint16_t objectType, std::uint32_t instance) {
        return (static_cast<std::uint32_t>(objectType) << kInstanceBits) | (instance & kInstanceMask);
    }
    static std::uint16_t objectTypeFromObjectId(std::uint32_t objectId) {
        return static_cast<std::uint16_t>(objectId >> kInstanceBits);
    }
    static std::uint32_t objectInstanceFromObjectId(std::uint32_t objectId) { return objectId & kInstanceMask; }

private:
    std::uint32_t m_objectId = 0;
};
