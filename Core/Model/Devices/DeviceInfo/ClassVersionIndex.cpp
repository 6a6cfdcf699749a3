#include "Core/Model/Devices/DeviceInfo/ClassVersionIndex.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

namespace {

constexpr int kLargestTypeId = 0xFFFF;

std::uint64_t typeAndVersionKey(int typeId, const VersionType& version) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(typeId)) << 32) | version.getRawValue();
}

}  // namespace

void ClassVersionIndex::invalidate() {
    m_stale = true;
    m_entryByTypeId.clear();
    m_classByTypeAndVersion.clear();
}

void ClassVersionIndex::rebuild(const ClassInfoMap& classes) {
    m_entryByTypeId.clear();
    m_classByTypeAndVersion.clear();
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
    const std::uint64_t key = typeAndVersionKey(typeId, version);
    const auto remembered = m_classByTypeAndVersion.find(key);
    if (remembered != m_classByTypeAndVersion.end()) {
        return remembered->second;
    }
    const auto* found = dynamic_cast<const ElementClassInfo*>(entry.getInfoForVersion(version));
    if (m_classByTypeAndVersion.size() >= MaxRememberedVersions) {
        m_classByTypeAndVersion.clear();
    }
    m_classByTypeAndVersion.emplace(key, found);
    return found;
}
