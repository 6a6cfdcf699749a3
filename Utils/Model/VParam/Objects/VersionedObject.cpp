#include "Utils/Model/VParam/Objects/VersionedObject.h"

#include "Utils/Model/Base/VAssert.h"

VersionedObject::VersionedObject(std::uint16_t id, const VersionType& startVersion)
    : m_id(id), m_range(startVersion, startVersion) {}

VersionedObject::VersionedObject(std::uint16_t id, const VersionType& startVersion, const VersionType& endVersion)
    : m_id(id), m_range(startVersion, endVersion) {
    if (endVersion.getRawValue() < startVersion.getRawValue()) {
        VAssertDoAssertion(u"VersionedObject::VersionedObject", __LINE__, "endVersion >= startVersion");
    }
    if (endVersion.isEmpty()) {
        m_range.setEnd(startVersion);
    }
}

VersionedObject::~VersionedObject() = default;

bool VersionedObject::contains(const VersionType& version) const {
    if (hasNoRange()) {
        return false;
    }
    const std::uint32_t value = version.getRawValue();
    if (!m_range.getStart().isEmpty() && value < m_range.getStart().getRawValue()) {
        return false;
    }
    return m_range.getEnd().isEmpty() || value <= m_range.getEnd().getRawValue();
}

bool VersionedObject::isCompatible(const VersionType& version) const {
    return m_range.getEnd().isEmpty() || m_range.getEnd().getMajorVersion() >= version.getMajorVersion();
}

const VersionedObject* VersionedObject::getLatestObjInfo() const {
    const VersionedObject* entry = this;
    while (entry->m_pNext != nullptr) {
        entry = entry->m_pNext;
    }
    return entry;
}

const VersionedObject* VersionedObject::getOldestObjInfo() const {
    const VersionedObject* entry = this;
    while (entry->m_pPrevious) {
        entry = entry->m_pPrevious.get();
    }
    return entry;
}

const VersionedObject* VersionedObject::getInfoForVersion(const VersionType& version) const {
    const VersionedObject* entry = getLatestObjInfo();
    if (version.isEmpty()) {
        return entry;
    }
    for (; entry != nullptr; entry = entry->m_pPrevious.get()) {
        if (entry->hasNoRange() || entry->contains(version)) {
            return entry;
        }
        if (version.getRawValue() >= entry->m_range.getEnd().getRawValue()) {
            return entry->isCompatible(version) ? entry : nullptr;
        }
    }
    return nullptr;
}

const VersionedObject* VersionedObject::getInfoForClosestVersion(const VersionType& version) const {
    if (version.isEmpty()) {
        return getLatestObjInfo();
    }
    return closestFrom(version, Direction::Any);
}

// The search moves in one direction only: a version that falls between two entries would
// otherwise send it back and forth between them for ever. It stops at the entry where it
// would have to turn.
const VersionedObject* VersionedObject::closestFrom(const VersionType& version, Direction direction) const {
    if (hasNoRange() || contains(version)) {
        return this;
    }
    if (m_range.getEnd().getRawValue() < version.getRawValue()) {
        if (m_pNext == nullptr || direction == Direction::Older) {
            return this;
        }
        return m_pNext->closestFrom(version, Direction::Newer);
    }
    if (!m_pPrevious || direction == Direction::Newer) {
        return this;
    }
    return m_pPrevious->closestFrom(version, Direction::Older);
}

bool VersionedObject::isInfoForVersion(const VersionType& version) const { return getInfoForVersion(version) == this; }

TypeVer VersionedObject::getTypeAndVersion() const { return TypeVer(m_id, m_range.getStart()); }

bool VersionedObject::isBelow(const VersionedObject& other) const {
    const std::uint32_t start = m_range.getStart().getRawValue();
    const std::uint32_t otherStart = other.m_range.getStart().getRawValue();
    if (start != otherStart) {
        return start < otherStart;
    }
    return m_range.getEnd().getRawValue() < other.m_range.getEnd().getRawValue();
}

void VersionedObject::addPrevVersion(std::unique_ptr<VersionedObject> entry) {
    if (!entry) {
        return;
    }
    // A chain answers each version with one entry: a second entry for a start version
    // already covered would never be chosen. (Asked by range, not through the version
    // search, which also answers versions that fall in a gap between two entries.)
    for (const VersionedObject* existing = getLatestObjInfo(); existing != nullptr;
         existing = existing->m_pPrevious.get()) {
        if (existing->contains(entry->getStartVersion())) {
            VAssertDoAssertion(u"VersionedObject::addPrevVersion", __LINE__,
                               "getInfoForVersion( &verObject.getStartVersion() ) == NULL");
            break;
        }
    }
    VersionedObject* reached = this;
    while (reached->m_pPrevious && entry->isBelow(*reached->m_pPrevious)) {
        reached = reached->m_pPrevious.get();
    }
    std::unique_ptr<VersionedObject> older = std::move(reached->m_pPrevious);
    entry->m_pNext = reached;
    if (older) {
        older->m_pNext = entry.get();
        entry->m_pPrevious = std::move(older);
    }
    reached->m_pPrevious = std::move(entry);
}

InternationalString VersionedObject::convertVersionRangeToString(const VersionType& start, const VersionType& end) {
    if (start.isEmpty()) {
        return {};
    }
    InternationalString text = stringFromVersionType(start);
    if (end.getRawValue() != start.getRawValue()) {
        text += u" - ";
        text += stringFromVersionType(end);
    }
    return text;
}

InternationalString VersionedObject::getVersionRangeString() const {
    return convertVersionRangeToString(m_range.getStart(), m_range.getEnd());
}
