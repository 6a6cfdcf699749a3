#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// The function names that the key's broken-precondition reports carry.
template <class IdT, IdT NoId>
struct VParamKeyNames;

template <>
struct VParamKeyNames<unsigned short, 65535> {
    static constexpr const char16_t* getIdAtLevel = u"VParamKeyT<unsigned short,65535>::getIdAtLevel";
    static constexpr const char16_t* setCurrentLevel = u"VParamKeyT<unsigned short,65535>::setCurrentLevel";
    static constexpr const char16_t* incrementCurrentLevel =
        u"VParamKeyT<unsigned short,65535>::incrementCurrentLevel";
    static constexpr const char16_t* popTop = u"VParamKeyT<unsigned short,65535>::popTop";
    static constexpr const char16_t* popBottom = u"VParamKeyT<unsigned short,65535>::popBottom";
    static constexpr const char16_t* equals = u"VParamKeyT<unsigned short,65535>::operator ==";
    static constexpr const char16_t* less = u"VParamKeyT<unsigned short,65535>::operator <";
    static constexpr const char16_t* contains = u"VParamKeyT<unsigned short,65535>::contains";
    static constexpr const char16_t* construct = u"VParamKeyT<unsigned short,65535>::VParamKeyT";
};

template <>
struct VParamKeyNames<int, -1> {
    static constexpr const char16_t* getIdAtLevel = u"VParamKeyT<int,-1>::getIdAtLevel";
    static constexpr const char16_t* setCurrentLevel = u"VParamKeyT<int,-1>::setCurrentLevel";
    static constexpr const char16_t* incrementCurrentLevel = u"VParamKeyT<int,-1>::incrementCurrentLevel";
    static constexpr const char16_t* popTop = u"VParamKeyT<int,-1>::popTop";
    static constexpr const char16_t* popBottom = u"VParamKeyT<int,-1>::popBottom";
    static constexpr const char16_t* equals = u"VParamKeyT<int,-1>::operator ==";
    static constexpr const char16_t* less = u"VParamKeyT<int,-1>::operator <";
    static constexpr const char16_t* contains = u"VParamKeyT<int,-1>::contains";
    static constexpr const char16_t* construct = u"VParamKeyT<int,-1>::VParamKeyT";
};

// The address of a parameter: one id, or a path of ids from the outermost parameter
// object down to the parameter, with the level that a lookup has reached.
//
// Keys are built, copied, compared and used as map keys in great numbers (change lists,
// settings trees), so a path of up to kInlineLevels ids lives inside the key itself and
// only longer paths take a heap table. Either way a key owns its ids: copies never share.
template <class IdT, IdT NoId>
class alignas(8) VParamKeyT {
    static_assert(std::is_integral_v<IdT>, "ids are integers");

public:
    using IdType = IdT;
    using Level = IdT;
    static constexpr IdT noId = NoId;

    // A single-level key.
    VParamKeyT(IdT id = NoId) noexcept : m_state{id, 0, {}} {}  // NOLINT(google-explicit-constructor)

    // The ids up to the first end marker (noId); the first id is always taken. One id gives
    // a single-level key, several a path at level 0: VParamKey{7, 9, 65535} or {7, 9}.
    // Short paths are written straight into the key, without a list in between.
    template <class... Rest>
        requires(std::is_convertible_v<Rest, IdT> && ...)
    VParamKeyT(IdT first, IdT second, Rest... rest) : m_state{NoId, 0, {}} {
        constexpr std::size_t given = sizeof...(Rest) + 2;
        if constexpr (given <= kInlineLevels) {
            std::size_t count = 1;
            bool ended = false;
            m_state.m_inline[0] = first;
            const auto take = [&](IdT id) {
                if (ended || id == NoId) {
                    ended = true;
                } else {
                    m_state.m_inline[count++] = id;
                }
            };
            take(second);
            (take(static_cast<IdT>(rest)), ...);
            if (count > 1) {
                m_state.m_count = static_cast<std::uint16_t>(count);
                m_state.m_singleIdOrLevel = 0;
            } else {
                m_state.m_singleIdOrLevel = first;
            }
        } else {
            const IdT ids[given] = {first, second, static_cast<IdT>(rest)...};
            assignIds(ids, given, true);
        }
    }

    // A path given as a list (no end marker), at level 0.
    explicit VParamKeyT(const std::vector<IdT>& ids) : m_state{NoId, 0, {}} { assignIds(ids.data(), ids.size(), false); }

    // A path given as a list and a current level; a level past the list is reported.
    VParamKeyT(const std::vector<IdT>& ids, Level level) : m_state{NoId, 0, {}} {
        if (!(isNonNegative(level) && static_cast<std::size_t>(level) < ids.size())) {
            report(VParamKeyNames<IdT, NoId>::construct, "m_singleIdOrLevel < paramKey.size()");
        }
        assignIds(ids.data(), ids.size(), false);
        if (isMultiLevel() && isValidLevel(level)) {
            m_state.m_singleIdOrLevel = level;
        }
    }

    // A copy takes the state block as it is and then gives itself a table of its own when
    // the path lives on the heap.
    VParamKeyT(const VParamKeyT& other) : m_state(other.m_state) {
        if (other.usesHeap()) {
            setHeap(duplicateTable(other));
        }
    }
    VParamKeyT(VParamKeyT&& other) noexcept : m_state(other.m_state) { other.m_state = State{NoId, 0, {}}; }
    VParamKeyT& operator=(const VParamKeyT& other) {
        if (this != &other) {
            // The new table first: when it cannot be made, this key is left as it was.
            IdT* table = other.usesHeap() ? duplicateTable(other) : nullptr;
            releaseHeap();
            m_state = other.m_state;
            if (table != nullptr) {
                setHeap(table);
            }
        }
        return *this;
    }
    VParamKeyT& operator=(VParamKeyT&& other) noexcept {
        if (this != &other) {
            releaseHeap();
            m_state = other.m_state;
            other.m_state = State{NoId, 0, {}};
        }
        return *this;
    }
    ~VParamKeyT() { releaseHeap(); }

    // The id at the current level.
    IdT getId() const {
        if (!isMultiLevel()) {
            return m_state.m_singleIdOrLevel;
        }
        const std::size_t level = static_cast<std::size_t>(m_state.m_singleIdOrLevel);
        if (level >= m_state.m_count) {
            throwLevelOutOfRange();
        }
        return ids()[level];
    }
    IdT getTopLevelId() const { return isMultiLevel() ? ids()[0] : m_state.m_singleIdOrLevel; }
    IdT getBottomLevelId() const { return isMultiLevel() ? ids()[m_state.m_count - 1] : m_state.m_singleIdOrLevel; }

    IdT getIdAtLevel(Level level) const {
        if (!isMultiLevel()) {
            if (level == 0) {
                return m_state.m_singleIdOrLevel;
            }
        } else if (isValidLevel(level)) {
            return ids()[static_cast<std::size_t>(level)];
        }
        report(VParamKeyNames<IdT, NoId>::getIdAtLevel, "false");
        return NoId;
    }

    Level getCurrentLevel() const { return isMultiLevel() ? m_state.m_singleIdOrLevel : Level(0); }

    void setCurrentLevel(Level level) {
        if (!isMultiLevel()) {
            if (level != 0) {
                report(VParamKeyNames<IdT, NoId>::setCurrentLevel, "false");
            }
            return;
        }
        if (isValidLevel(level)) {
            m_state.m_singleIdOrLevel = level;
        } else {
            report(VParamKeyNames<IdT, NoId>::setCurrentLevel, "false");
        }
    }

    void incrementCurrentLevel() {
        if (!isMultiLevel() || isLastLevel()) {
            report(VParamKeyNames<IdT, NoId>::incrementCurrentLevel, "false");
            return;
        }
        ++m_state.m_singleIdOrLevel;
    }

    // Steps one level deeper when the current id is `id` and a deeper level exists; a
    // lookup calls this with its own id, so it is silent in every other case.
    void incrementCurrentLevelIfAt(IdT id) {
        if (isMultiLevel() && !isLastLevel() && getId() == id) {
            ++m_state.m_singleIdOrLevel;
        }
    }

    bool isLastLevel() const {
        return !isMultiLevel() || static_cast<std::size_t>(m_state.m_singleIdOrLevel) + 1 >= m_state.m_count;
    }
    std::size_t size() const { return isMultiLevel() ? m_state.m_count : 1; }
    bool isMultiLevel() const { return m_state.m_count != 0; }
    bool isEmpty() const { return !isMultiLevel() && (m_state.m_singleIdOrLevel == 0 || m_state.m_singleIdOrLevel == NoId); }

    // Appends an id below the bottom level; the key is then at level 0.
    void addLevel(IdT id) {
        makeMultiLevel();
        insertAt(m_state.m_count, id);
        m_state.m_singleIdOrLevel = 0;
    }
    // Inserts an id above the top level; the key is then at level 0.
    void addTopLevel(IdT id) {
        makeMultiLevel();
        insertAt(0, id);
        m_state.m_singleIdOrLevel = 0;
    }
    void setTopLevelId(IdT id) {
        if (isMultiLevel()) {
            ids()[0] = id;
        } else {
            m_state.m_singleIdOrLevel = id;
        }
    }

    IdT popTop() {
        if (!isMultiLevel()) {
            report(VParamKeyNames<IdT, NoId>::popTop, "false");
            return NoId;
        }
        const IdT top = ids()[0];
        removeAt(0);
        return top;
    }
    IdT popBottom() {
        if (!isMultiLevel()) {
            report(VParamKeyNames<IdT, NoId>::popBottom, "false");
            return NoId;
        }
        const IdT bottom = ids()[m_state.m_count - 1];
        removeAt(m_state.m_count - 1);
        return bottom;
    }

    // Adds the other key's ids from its current level down below this key's bottom.
    void append(const VParamKeyT& other) {
        if (other.isEmpty()) {
            return;
        }
        if (isEmpty()) {
            *this = other;
            return;
        }
        const VParamKeyT copy(other);  // `other` may be this very key
        for (std::size_t level = copy.currentIndex(); level < copy.size(); ++level) {
            addLevel(copy.idAt(level));
        }
    }

    // Whether this key's path from its current level is a prefix of the other's.
    bool contains(const VParamKeyT& other) const {
        if (this == &other) {
            return true;
        }
        if (getId() != other.getId()) {
            return false;
        }
        if (isLastLevel() || other.isLastLevel()) {
            return isLastLevel();
        }
        checkSameLevel(other, VParamKeyNames<IdT, NoId>::contains);
        const std::size_t mine = remainingLevels();
        const std::size_t theirs = other.remainingLevels();
        if (mine > theirs) {
            return false;
        }
        for (std::size_t depth = 1; depth < mine; ++depth) {
            if (idAt(currentIndex() + depth) != other.idAt(other.currentIndex() + depth)) {
                return false;
            }
        }
        return true;
    }

    bool operator==(const VParamKeyT& other) const {
        if (this == &other) {
            return true;
        }
        if (getId() != other.getId()) {
            return false;
        }
        if (isLastLevel() || other.isLastLevel()) {
            return isLastLevel() && other.isLastLevel();
        }
        checkSameLevel(other, VParamKeyNames<IdT, NoId>::equals);
        const std::size_t mine = remainingLevels();
        if (mine != other.remainingLevels()) {
            return false;
        }
        for (std::size_t depth = 1; depth < mine; ++depth) {
            if (idAt(currentIndex() + depth) != other.idAt(other.currentIndex() + depth)) {
                return false;
            }
        }
        return true;
    }
    bool operator==(IdT id) const { return getId() == id; }

    // Lexicographic over the ids from the current level down (unsigned), a prefix first.
    bool operator<(const VParamKeyT& other) const {
        if (this == &other) {
            return false;
        }
        const IdT id = getId();
        const IdT otherId = other.getId();
        if (id != otherId) {
            return asUnsigned(id) < asUnsigned(otherId);
        }
        const bool deeper = !isLastLevel();
        const bool otherDeeper = !other.isLastLevel();
        if (deeper && otherDeeper) {
            checkSameLevel(other, VParamKeyNames<IdT, NoId>::less);
            const std::size_t mine = remainingLevels();
            const std::size_t theirs = other.remainingLevels();
            const std::size_t common = mine < theirs ? mine : theirs;
            for (std::size_t depth = 1; depth < common; ++depth) {
                const IdT a = idAt(currentIndex() + depth);
                const IdT b = other.idAt(other.currentIndex() + depth);
                if (a != b) {
                    return asUnsigned(a) < asUnsigned(b);
                }
            }
            return mine < theirs;
        }
        return !deeper && otherDeeper;
    }
    bool operator>(const VParamKeyT& other) const { return other < *this; }
    bool operator<=(const VParamKeyT& other) const { return !(other < *this); }
    bool operator>=(const VParamKeyT& other) const { return !(*this < other); }

    // The current id and every deeper id in decimal, joined by ".".
    InternationalString toString() const {
        InternationalString text = decimal(getId());
        for (std::size_t level = currentIndex() + 1; level < size(); ++level) {
            text += u'.';
            text += decimal(idAt(level));
        }
        return text;
    }

private:
    static constexpr std::size_t kInlineLevels = sizeof(IdT) == 2 ? 6 : 2;
    static constexpr std::size_t kPointerBytes = sizeof(void*);
    static constexpr std::size_t kIdsPerPointer = kPointerBytes / sizeof(IdT);
    static constexpr std::size_t kPointerSlot = kInlineLevels - kIdsPerPointer;
    static_assert(kPointerBytes % sizeof(IdT) == 0 && kIdsPerPointer <= kInlineLevels);

    using UnsignedId = std::make_unsigned_t<IdT>;
    static UnsignedId asUnsigned(IdT id) { return static_cast<UnsignedId>(id); }

    static void report(const char16_t* function, const char* expression);
    static bool isNonNegative(IdT value) {
        if constexpr (std::is_signed_v<IdT>) {
            return value >= 0;
        }
        return true;
    }
    static InternationalString decimal(IdT id);

    bool isValidLevel(Level level) const {
        if constexpr (std::is_signed_v<IdT>) {
            if (level < 0) {
                return false;
            }
        }
        return static_cast<std::size_t>(level) < m_state.m_count;
    }

    bool usesHeap() const { return m_state.m_count > kInlineLevels; }
    // A heap table's pointer is kept in the bytes of the inline ids, so that a key stays
    // 16 bytes and short paths need no allocation.
    IdT* heap() const {
        IdT* table = nullptr;
        std::memcpy(&table, &m_state.m_inline[kPointerSlot], sizeof table);
        return table;
    }
    void setHeap(IdT* table) { std::memcpy(&m_state.m_inline[kPointerSlot], &table, sizeof table); }
    const IdT* ids() const { return usesHeap() ? heap() : m_state.m_inline; }
    IdT* ids() { return usesHeap() ? heap() : m_state.m_inline; }
    IdT idAt(std::size_t level) const { return isMultiLevel() ? ids()[level] : m_state.m_singleIdOrLevel; }
    std::size_t currentIndex() const { return isMultiLevel() ? static_cast<std::size_t>(m_state.m_singleIdOrLevel) : 0; }
    std::size_t remainingLevels() const { return size() - currentIndex(); }

    [[noreturn]] static void throwLevelOutOfRange();

    void checkSameLevel(const VParamKeyT& other, const char16_t* function) const {
        if (getCurrentLevel() != other.getCurrentLevel()) {
            report(function, "getCurrentLevel() == otherKey.getCurrentLevel()");
        }
    }

    void assignIds(const IdT* first, std::size_t count, bool stopAtEndMarker) {
        std::size_t used = count == 0 ? 0 : 1;
        while (used < count && !(stopAtEndMarker && first[used] == NoId)) {
            ++used;
        }
        if (used <= 1) {
            m_state.m_singleIdOrLevel = used == 0 ? NoId : first[0];
            return;
        }
        reserveTable(used);
        // Id by id: the ids usually come from a list just built on the stack, which a wider
        // copy would read back before the stores have settled.
        IdT* table = ids();
        for (std::size_t i = 0; i < used; ++i) {
            table[i] = first[i];
        }
        m_state.m_singleIdOrLevel = 0;
    }

    // Gives the key a table of `count` ids (contents undefined) and sets the count.
    void reserveTable(std::size_t count) {
        releaseHeap();
        if (count > kInlineLevels) {
            setHeap(allocateTable(count));
        }
        m_state.m_count = static_cast<std::uint16_t>(count);
    }
    static IdT* allocateTable(std::size_t count) { return new IdT[count]; }

    void makeMultiLevel() {
        if (!isMultiLevel()) {
            const IdT own = m_state.m_singleIdOrLevel;
            m_state.m_count = 1;
            m_state.m_inline[0] = own;
            m_state.m_singleIdOrLevel = 0;
        }
    }
    void insertAt(std::size_t position, IdT id) {
        if (m_state.m_count + 1u > kInlineLevels) {
            insertIntoHeap(position, id);
            return;
        }
        for (std::size_t i = m_state.m_count; i > position; --i) {
            m_state.m_inline[i] = m_state.m_inline[i - 1];
        }
        m_state.m_inline[position] = id;
        ++m_state.m_count;
    }
    void insertIntoHeap(std::size_t position, IdT id);
    void removeAt(std::size_t position);

    // A new heap table holding the other key's ids, owned by the caller.
    static IdT* duplicateTable(const VParamKeyT& other);
    void releaseHeap() noexcept {
        if (usesHeap()) {
            delete[] heap();
        }
        m_state.m_count = 0;
    }

    // The key's whole state in one trivially copyable block of 16 bytes: a copy of a key
    // without a heap table is one 16-byte move (keys are copied in bulk in change lists
    // and maps).
    struct State {
        IdT m_singleIdOrLevel;  // the id of a single-level key, else the current level
        std::uint16_t m_count;  // number of ids in the level table; 0: single-level
        // The ids of a table of up to kInlineLevels ids; beyond that, the bytes from
        // kPointerSlot on hold the pointer to an owned heap table of exactly m_count ids.
        IdT m_inline[kInlineLevels];
    };
    static_assert(std::is_trivially_copyable_v<State>);

    State m_state;
};

using VParamKey = VParamKeyT<unsigned short, 65535>;
using VParamKeyList = std::vector<VParamKey>;

extern template class VParamKeyT<unsigned short, 65535>;
extern template class VParamKeyT<int, -1>;
