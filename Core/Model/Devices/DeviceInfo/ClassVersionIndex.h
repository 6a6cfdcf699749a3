#pragma once

#include "Utils/Model/Base/VersionType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ElementClassInfo;

// The fast path of the catalogue's lookups by type id and version. Loaders and scanners
// ask the catalogue for the class of every element they meet; a walk down the ordered map
// of classes and then down a version chain for each of them costs far more than the
// answer is worth once the catalogue no longer changes. This index answers from a table
// indexed by type id and from the answers already worked out per (type id, version).
//
// It holds no classes: the owner keeps them, calls invalidate before any change to them
// (a class added, replaced, chained or removed) and passes them in with each lookup.
class ClassVersionIndex {
public:
    using ClassInfoMap = std::map<int, std::unique_ptr<ElementClassInfo>>;

    // How many (type id, version) answers are kept: versions come from devices and files,
    // so the memory they take is bounded; past it the answers are worked out afresh.
    static constexpr std::size_t MaxRememberedVersions = std::size_t{1} << 18;

    // Forgets everything; the next lookup rebuilds the table from the classes.
    void invalidate();

    // The entry (latest version) of the type id among the classes, null for an id they do
    // not hold; an id outside the 16-bit type ids is never used as an index.
    const ElementClassInfo* findEntry(int typeId, const ClassInfoMap& classes);
    // The class of the version chain of the type id's entry that serves the version (null
    // when none).
    const ElementClassInfo* findVersion(int typeId, const ElementClassInfo& entry, const VersionType& version);

    std::size_t rememberedVersions() const { return m_classByTypeAndVersion.size(); }

private:
    void rebuild(const ClassInfoMap& classes);

    std::vector<const ElementClassInfo*> m_entryByTypeId;
    std::unordered_map<std::uint64_t, const ElementClassInfo*> m_classByTypeAndVersion;
    bool m_stale = true;
};
