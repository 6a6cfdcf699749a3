#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/Time/RangeType.h"
#include "Utils/Model/Base/VersionType.h"

#include <cstdint>
#include <memory>
#include <utility>

// One entry in the chain of versions of a class: the class id and the range of firmware
// versions (both ends included) for which the entry holds. 0 at an end leaves that end
// open; an entry whose ends are both 0 has no range and is taken for any version.
//
// The newest entry owns the chain: each entry owns its previous (older) version and
// knows its next (newer) one.
class VersionedObject {
public:
    using VersionRange = RangeType<VersionType>;

    virtual ~VersionedObject();
    VersionedObject(const VersionedObject&) = delete;
    VersionedObject& operator=(const VersionedObject&) = delete;

    // The entry of the chain for the version; the newest entry for the empty version;
    // null when no entry holds it.
    virtual const VersionedObject* getInfoForVersion(const VersionType& version) const;
    // The entry whose range holds the version or, failing that, the nearest one.
    virtual const VersionedObject* getInfoForClosestVersion(const VersionType& version) const;
    // False only when the range ends in an older major version than `version`.
    virtual bool isCompatible(const VersionType& version) const;

    std::uint16_t getId() const { return m_id; }
    const VersionType& getStartVersion() const { return m_range.getStart(); }
    const VersionType& getEndVersion() const { return m_range.getEnd(); }
    const VersionRange& getVersionRange() const { return m_range; }
    InternationalString getVersionRangeString() const;
    TypeVer getTypeAndVersion() const;
    bool contains(const VersionType& version) const;
    bool isInfoForVersion(const VersionType& version) const;

    const VersionedObject* getPreviousVersion() const { return m_pPrevious.get(); }
    const VersionedObject* getNextVersion() const { return m_pNext; }
    const VersionedObject* getOldestObjInfo() const;
    const VersionedObject* getLatestObjInfo() const;

    // Puts an older entry into the chain, after the newest entry whose range is not
    // below it; the chain owns it from then on.
    void addPrevVersion(std::unique_ptr<VersionedObject> entry);

    // "" for an empty start; "1.02.03", or "1.00.00 - 2.03.00" when the ends differ.
    static InternationalString convertVersionRangeToString(const VersionType& start, const VersionType& end);

protected:
    // Both ends set to the start version (or 0).
    explicit VersionedObject(std::uint16_t id, const VersionType& startVersion = VersionType());
    // An end below the start is reported; an end of 0 stands for the start version.
    VersionedObject(std::uint16_t id, const VersionType& startVersion, const VersionType& endVersion);

private:
    enum class Direction { Any, Newer, Older };

    bool hasNoRange() const { return m_range.getStart().isEmpty() && m_range.getEnd().isEmpty(); }
    bool isBelow(const VersionedObject& other) const;
    const VersionedObject* closestFrom(const VersionType& version, Direction direction) const;

    std::uint16_t m_id;
    VersionRange m_range;
    std::unique_ptr<VersionedObject> m_pPrevious;
    VersionedObject* m_pNext = nullptr;
};
