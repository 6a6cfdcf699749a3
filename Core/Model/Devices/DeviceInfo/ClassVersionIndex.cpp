#include "Core/Model/Devices/DeviceInfo/ClassVersionIndex.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include <limits>

namespace {

constexpr int kLargestTypeId = 0xFFFF;
// No type id fills the upper 32 bits, so no real key is ever this.
constexpr std::uint64_t kNoKey = std::numeric_limits<std::uint64_t>::max();
constexpr unsigned kSlotBits = 14;
static_assert(ClassVersionIndex::RememberedVersions == std::size_t{1} << kSlotBits);

std::uint64_t typeAndVersionKey(int typeId, const VersionType& version) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(typeId)) << 32) | version.getRawValue();
}

// Fibonacci hashing: the versions of one type differ only in a few bits, which the
// multiplication spreads over the slot number.
std::size_t slotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

}  // namespace

ClassVersionIndex::ClassVersionIndex() = default;
ClassVersionIndex::~ClassVersionIndex() = default;

void ClassVersionIndex::invalidate() {
    m_stale = true;
    m_entryByTypeId.clear();
    forgetAnswers();
}

void ClassVersionIndex::forgetAnswers() {
    if (m_answers) {
        m_answers->fill(RememberedAnswer{kNoKey, nullptr});
    }
}

void ClassVersionIndex::rebuild(const ClassInfoMap& classes) {
    forgetAnswers();
    int largest = -1;
    for (const auto& [typeId, info] : classes) {
        if (typeId >= 0 && typeId <= kLargestTypeId && info) {
            largest = typeId;
        }
    }
    m_entryByTypeId.assign(static_cast<std::size_t>(largest + 1), nullptr);
    for (const auto& [typeId, info] : classes) {
        if (typeId >= 0 && typeId <= largest) {
            m_entryByTypeId[static_cast<std::size_t>(typeId)] = info.get();
        }
    }
    m_stale = false;
}

const ElementClassInfo* ClassVersionIndex::findEntry(int typeId, const ClassInfoMap& classes) {
    if (m_stale) {
        rebuild(classes);
    }
    if (typeId < 0 || static_cast<std::size_t>(typeId) >= m_entryByTypeId.size()) {
        return nullptr;
    }
    return m_entryByTypeId[static_cast<std::size_t>(typeId)];
}

const ElementClassInfo* ClassVersionIndex::findVersion(int typeId, const ElementClassInfo& entry,
                                                       const VersionType& version) {
    if (!m_answers) {
        m_answers = std::make_unique<AnswerCache>();
        forgetAnswers();
    }
    const std::uint64_t key = typeAndVersionKey(typeId, version);
    RememberedAnswer& slot = (*m_answers)[slotOf(key)];
    if (slot.key != key) {
        slot = RememberedAnswer{key, dynamic_cast<const ElementClassInfo*>(entry.getInfoForVersion(version))};
    }
    return slot.info;
}
