#pragma once

#include "Utils/Model/Base/VersionType.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ElementClassInfo;

// The fast path of the catalogue's lookups by type id and version. Loaders and scanners
// ask the catalogue for the class of every element they meet; a walk down the ordered map
// of classes and then down a version chain for each of them costs far more than the
// answer is worth once the catalogue no longer changes. This index answers from a table
// indexed by type id and from a fixed-size cache of the answers per (type id, version):
// versions come from devices and files, so the cache never grows, and a version that
// misses it is worked out from the chain, which stays small and warm.
//
// It holds no classes: the owner keeps them, calls invalidate before any change to them
// (a class added, replaced, chained or removed) and passes them in with each lookup.
class ClassVersionIndex {
public:
    using ClassInfoMap = std::map<int, std::unique_ptr<ElementClassInfo>>;

    // How many (type id, version) answers the cache holds at most (a power of two).
    static constexpr std::size_t RememberedVersions = std::size_t{1} << 14;

    ClassVersionIndex();
    ~ClassVersionIndex();
    ClassVersionIndex(const ClassVersionIndex&) = delete;
    ClassVersionIndex& operator=(const ClassVersionIndex&) = delete;

    // Forgets everything; the next lookup rebuilds the table from the classes.
    void invalidate();

    // The entry (latest version) of the type id among the classes, null for an id they do
    // not hold; an id outside the 16-bit type ids is never used as an index.
    const ElementClassInfo* findEntry(int typeId, const ClassInfoMap& classes);
    // The class of the version chain of the type id's entry that serves the version (null
    // when none).
    const ElementClassInfo* findVersion(int typeId, const ElementClassInfo& entry,
                                        const VersionType& version);

private:
    struct RememberedAnswer {
        std::uint64_t key;
        const ElementClassInfo* info;
    };
    using AnswerCache = std::array<RememberedAnswer, RememberedVersions>;

    void rebuild(const ClassInfoMap& classes);
    void forgetAnswers();

    std::vector<const ElementClassInfo*> m_entryByTypeId;
    // Made on the first version lookup, so that a catalogue asked only by type id does
    // not pay for it.
    std::unique_ptr<AnswerCache> m_answers;
    bool m_stale = true;
};
