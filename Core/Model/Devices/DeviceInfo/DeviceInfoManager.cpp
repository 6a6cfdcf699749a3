#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"

#include "Core/Model/Devices/DeviceInfo/DeviceClassMapper.h"
#include "Core/Model/Devices/DeviceInfo/DeviceTypeMapper.h"
#include "Core/Model/Devices/DeviceInfo/PseudoTypeContributor.h"
#include "Core/Model/Devices/ParamObjs/DeviceClassInfo.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/ElementState.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/ViewModels/DefaultElementModelInfo.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Services/AppModelServices.h"

#include <algorithm>

namespace {

// Range A is before range B when it starts lower or, starting alike, ends lower
// (versions as unsigned numbers; an open end counts as 0).
bool isRangeBefore(const VersionedObject::VersionRange& a, const VersionedObject::VersionRange& b) {
    if (a.getStart().getRawValue() != b.getStart().getRawValue()) {
        return a.getStart().getRawValue() < b.getStart().getRawValue();
    }
    return a.getEnd().getRawValue() < b.getEnd().getRawValue();
}

bool isOtherApprovalBefore(const std::unique_ptr<ElementClassInfo>& a, const std::unique_ptr<ElementClassInfo>& b) {
    if (a->getId() != b->getId()) {
        return a->getId() < b->getId();
    }
    return isRangeBefore(a->getVersionRange(), b->getVersionRange());
}

bool hasVersion(const VersionType* version) {
    return version != nullptr && !version->isEmpty();
}

}  // namespace

DeviceInfoManager::DeviceInfoManager() = default;

// Providers go first (their classes may point into nothing of theirs), then the classes
// with their version chains, the mappers over them, then the cards; contributors are not
// owned.
DeviceInfoManager::~DeviceInfoManager() {
    m_managerList.clear();
    m_lookupIndex.invalidate();
    m_classInfos.clear();
    m_otherApprovalDevices.clear();
    m_pExternalDeviceMapper.reset();
    m_pDeviceMapper.reset();
    m_pseudoTypeContributors.clear();
    m_ifCards.clear();
}

void DeviceInfoManager::buildCatalogue(ClassInfoManagerList providers) {
    if (!m_managerList.empty()) {
        VAssertDoAssertion(u"DeviceInfoManager::buildCatalogue", __LINE__,
                           "deviceManager.m_managerList.size() == 0");
    }
    for (std::unique_ptr<ClassInfoManager>& provider : providers) {
        if (provider) {
            m_managerList.push_back(std::move(provider));
        }
    }
    buildInfoForAllDevices();
    for (const std::unique_ptr<ClassInfoManager>& provider : m_managerList) {
        provider->performRunTimeDeviceUpdates();
    }
}

void DeviceInfoManager::buildInfoForAllDevices() {
    for (const std::unique_ptr<ClassInfoManager>& provider : m_managerList) {
        ClassInfoManager::ClassInfoList infos;
        provider->buildClassInfos(infos);
        for (std::unique_ptr<ElementClassInfo>& info : infos) {
            if (!info) {
                VAssertDoAssertion(u"DeviceInfoManager::buildInfoForAllDevices", __LINE__, "pClassInfo != NULL");
                continue;
            }
            if (isDeviceAcceptable(*info)) {
                info->setupNodeAndChildren();
                addClassInfo(std::move(info));
            } else {
                m_otherApprovalDevices.push_back(std::move(info));
            }
        }
    }
    removeOrphans();
    sortOtherApprovalDevices();
    updateContainersChildrenLists();
    updateDeviceTypeFlag();
    updateMapper();
}

void DeviceInfoManager::updateMapper() {
    if (m_pDeviceMapper) {
        m_pDeviceMapper->setupBounds();
    } else {
        m_pDeviceMapper = std::make_unique<DeviceTypeMapper>(*this);
    }
}

const StringMapper& DeviceInfoManager::getDeviceTypeMapper() {
    if (!m_pDeviceMapper) {
        updateMapper();
    }
    return *m_pDeviceMapper;
}

const StringMapper& DeviceInfoManager::getExternalDeviceMapper() {
    if (!m_pExternalDeviceMapper) {
        m_pExternalDeviceMapper = std::make_unique<DeviceClassMapper>(getDeviceTypeMapper());
    }
    return *m_pExternalDeviceMapper;
}

void DeviceInfoManager::sortOtherApprovalDevices() {
    std::stable_sort(m_otherApprovalDevices.begin(), m_otherApprovalDevices.end(), isOtherApprovalBefore);
}

// Versions of one type id form one chain whose entry is the newest. A class whose range
// lies inside a known one adds nothing and goes; one that covers a known one replaces it.
// Without ranges on both sides the class registered first wins.
void DeviceInfoManager::addClassInfo(std::unique_ptr<ElementClassInfo> info) {
    if (!info) {
        VAssertDoAssertion(u"DeviceInfoManager::addClassInfo", __LINE__, "pClassInfo != NULL");
        return;
    }
    m_lookupIndex.invalidate();
    const int typeId = info->getId();
    const auto found = m_classInfos.find(typeId);
    if (found == m_classInfos.end()) {
        m_classInfos.emplace(typeId, std::move(info));
        return;
    }
    std::unique_ptr<ElementClassInfo>& existing = found->second;
    if (!existing) {
        VAssertDoAssertion(u"DeviceInfoManager::addClassInfo", __LINE__, "pExistingInfo != NULL");
        existing = std::move(info);
        return;
    }
    if (existing->getId() != info->getId()) {
        VAssertDoAssertion(u"DeviceInfoManager::addClassInfo", __LINE__,
                           "pClassInfo->getId() == it->second->getId()");
    }
    const VersionedObject::VersionRange& newRange = info->getVersionRange();
    const VersionedObject::VersionRange& oldRange = existing->getVersionRange();
    if (newRange.isEmpty() || oldRange.isEmpty()) {
        if (!newRange.isEmpty() || !oldRange.isEmpty()) {
            VAssertDoAssertion(
                u"DeviceInfoManager::addClassInfo", __LINE__,
                "pClassInfo->getVersionRange().isEmpty() && pExistingInfo->getVersionRange().isEmpty()");
        }
        return;  // the first registration stays; the new class goes with `info`
    }
    if (oldRange.contains(newRange)) {
        return;
    }
    if (newRange.contains(oldRange)) {
        existing = std::move(info);
        return;
    }
    if (newRange.getStart().getRawValue() > oldRange.getStart().getRawValue()) {
        std::unique_ptr<ElementClassInfo> older = std::move(existing);
        existing = std::move(info);
        existing->addPrevVersion(std::move(older));
    } else {
        existing->addPrevVersion(std::move(info));
    }
}

// The product's device-type filter is not known yet: only the monitoring-only question is
// asked. Without a model framework (tests, tools) every class is accepted.
bool DeviceInfoManager::isDeviceAcceptable(const ElementClassInfo& info) const {
    if (AppModelServices::isModelFrameworkPresent() && AppModelServices::isMonitoringProduct()) {
        return info.mayBeMonitored();
    }
    return true;
}

bool DeviceInfoManager::isRooted(const ElementClassInfo* start) {
    // A container chain that loops back on itself never reaches a root: the walk is bounded
    // by the number of classes so such a chain counts as an orphan rather than hanging.
    std::size_t steps = 0;
    for (const ElementClassInfo* info = start; info != nullptr && steps <= m_classInfos.size(); ++steps) {
        if (info->mayBeRoot()) {
            return true;
        }
        const int containerId = info->getContainerId();
        if (containerId == 0) {
            return false;
        }
        const auto container = m_classInfos.find(containerId);
        info = container != m_classInfos.end() ? container->second.get() : nullptr;
    }
    return false;
}

// A class is kept when a walk through its container ids reaches a class that may be a root.
// A root-capable class whose own container chain leads nowhere becomes a pure root.
void DeviceInfoManager::removeOrphans() {
    std::vector<int> orphans;
    for (auto& [typeId, child] : m_classInfos) {
        if (!child) {
            VAssertDoAssertion(u"DeviceInfoManager::removeOrphans", __LINE__, "pChild != NULL");
            continue;
        }
        if (child->mayBeRoot() && child->getContainerId() != 0) {
            const auto container = m_classInfos.find(child->getContainerId());
            if (container == m_classInfos.end() || !isRooted(container->second.get())) {
                child->setContainerType(0);
            }
        }
        if (!isRooted(child.get())) {
            orphans.push_back(typeId);
        }
    }
    m_lookupIndex.invalidate();
    for (int typeId : orphans) {
        const auto found = m_classInfos.find(typeId);
        m_otherApprovalDevices.push_back(std::move(found->second));
        m_classInfos.erase(found);
    }
}

// Each class joins the child types of its containers (the other containers first, then its
// own container id, which also becomes its container link unless one is set); then every
// class accepts the child types of its base classes.
void DeviceInfoManager::updateContainersChildrenLists() {
    for (auto& [typeId, child] : m_classInfos) {
        if (!child) {
            VAssertDoAssertion(u"DeviceInfoManager::updateContainersChildrenLists", __LINE__, "pChild != NULL");
            continue;
        }
        if (child->getContainerId() == 0) {
            continue;
        }
        std::vector<int> containerIds = child->getOtherContainers();
        containerIds.push_back(child->getContainerId());
        for (int containerId : containerIds) {
            const auto found = m_classInfos.find(containerId);
            if (found == m_classInfos.end() || !found->second) {
                VAssertDoAssertion(u"DeviceInfoManager::updateContainersChildrenLists", __LINE__,
                                   "pContainer != NULL");
                continue;
            }
            ElementClassInfo& container = *found->second;
            if (child->m_pContainerType == nullptr) {
                child->m_pContainerType = &container;
            }
            container.updateChildrenList({child.get()});
        }
    }
    for (auto& [typeId, info] : m_classInfos) {
        if (!info) {
            continue;
        }
        for (const ElementClassInfo* base = info->getBaseClass(); base != nullptr && base != info.get();) {
            for (const ElementClassInfo* inherited : base->getChildTypes()) {
                if (inherited != nullptr && !info->isLegalChildType(*inherited)) {
                    info->updateChildrenList({inherited});
                }
            }
            const ElementClassInfo* next = base->getBaseClass();
            if (next == base) {
                break;
            }
            base = next;
        }
    }
}

// A device, and every class on its container chain but the topmost, is part of the device
// address; a class with a base class then takes its bases' flags, the last base reached
// deciding.
void DeviceInfoManager::updateDeviceTypeFlag() {
    for (auto& [typeId, child] : m_classInfos) {
        if (!child) {
            VAssertDoAssertion(u"DeviceInfoManager::updateDeviceTypeFlag", __LINE__, "pChild != NULL");
            continue;
        }
        if (dynamic_cast<const DeviceClassInfo*>(child.get()) == nullptr) {
            continue;
        }
        child->setPartOfDeviceAddress(true);
        // Bounded like the orphan walk, so that a container loop cannot hang the build.
        std::size_t steps = 0;
        for (int containerId = child->getContainerId(); containerId != 0 && steps < m_classInfos.size(); ++steps) {
            const auto container = m_classInfos.find(containerId);
            if (container == m_classInfos.end() || !container->second) {
                VAssertDoAssertion(u"DeviceInfoManager::updateDeviceTypeFlag", __LINE__, "pContainer != NULL");
                break;
            }
            ElementClassInfo& info = *container->second;
            containerId = info.getContainerId();
            if (containerId != 0) {
                info.setPartOfDeviceAddress(true);  // the topmost class of the chain is not
            }
        }
    }
    for (auto& [typeId, info] : m_classInfos) {
        if (!info) {
            continue;
        }
        for (const ElementClassInfo* base = info->getBaseClass(); base != nullptr && base != info.get();) {
            info->setPartOfDeviceAddress(base->isPartOfDeviceAddress());
            const ElementClassInfo* next = base->getBaseClass();
            if (next == base) {
                break;
            }
            base = next;
        }
    }
}

const ElementClassInfo* DeviceInfoManager::getDeviceInfo(int typeId, const VersionType* version) {
    const ElementClassInfo* info = m_lookupIndex.findEntry(typeId, m_classInfos);
    if (info == nullptr) {
        info = createPseudoClassInfo(typeId, version);
    }
    if (info == nullptr || !hasVersion(version)) {
        return info;
    }
    return m_lookupIndex.findVersion(typeId, *info, *version);
}

const ElementClassInfo* DeviceInfoManager::getDeviceInfo(const TypeVer& typeAndVersion) {
    return getDeviceInfo(typeAndVersion.getId(), &typeAndVersion.getVersion());
}

// The first contributor that makes a class decides: later ones are not asked, even when
// the product refuses the class.
const ElementClassInfo* DeviceInfoManager::createPseudoClassInfo(int typeId, const VersionType* version) {
    for (const PseudoTypeContributor* contributor : m_pseudoTypeContributors) {
        if (contributor == nullptr) {
            VAssertDoAssertion(u"DeviceInfoManager::getDeviceInfo", __LINE__, "m_pseudoTypeContributors[p] != NULL");
            continue;
        }
        std::unique_ptr<ElementClassInfo> made = contributor->createPseudoType(typeId, version);
        if (!made) {
            continue;
        }
        made->setup();
        const int madeId = made->getId();
        addPseudoClassInfo(std::move(made));
        const auto added = m_classInfos.find(madeId);
        return madeId == typeId && added != m_classInfos.end() ? added->second.get() : nullptr;
    }
    return nullptr;
}

void DeviceInfoManager::addPseudoClassInfo(std::unique_ptr<ElementClassInfo> info) {
    if (!info) {
        VAssertDoAssertion(u"DeviceInfoManager::addPseudoClassInfo", __LINE__, "pClassInfo != NULL");
        return;
    }
    if (!isDeviceAcceptable(*info)) {
        VAssertDoAssertion(u"DeviceInfoManager::addPseudoClassInfo", __LINE__, "false");
        return;
    }
    addClassInfo(std::move(info));
    updateMapper();
}

void DeviceInfoManager::registerPseudoTypeContributor(const PseudoTypeContributor& contributor) {
    m_pseudoTypeContributors.push_back(&contributor);
}

const ElementClassInfo* DeviceInfoManager::getFilteredDeviceInfo(int typeId, const VersionType* version) const {
    auto entry = std::lower_bound(
        m_otherApprovalDevices.begin(), m_otherApprovalDevices.end(), typeId,
        [](const std::unique_ptr<ElementClassInfo>& info, int id) { return info->getId() < id; });
    const ElementClassInfo* last = nullptr;
    for (; entry != m_otherApprovalDevices.end() && (*entry)->getId() == typeId; ++entry) {
        // A class without a version range holds every version.
        if (hasVersion(version) && ((*entry)->getVersionRange().isEmpty() || (*entry)->contains(*version))) {
            return entry->get();
        }
        last = entry->get();
    }
    return hasVersion(version) ? nullptr : last;
}

const ObjectClassInfo* DeviceInfoManager::getIFCardInfo(int cardId, const VersionType* version) const {
    if (version == nullptr) {
        VAssertDoAssertion(u"DeviceInfoManager::getIFCardInfo", __LINE__, "pVersion != NULL");
        return nullptr;
    }
    const auto found = m_ifCards.find(cardId);
    if (found == m_ifCards.end()) {
        return nullptr;
    }
    return dynamic_cast<const ObjectClassInfo*>(found->second.first->getInfoForVersion(*version));
}

const ObjectClassInfo* DeviceInfoManager::getIFCardInfo(const TypeVer& typeAndVersion) const {
    return getIFCardInfo(typeAndVersion.getId(), &typeAndVersion.getVersion());
}

void DeviceInfoManager::getDeviceInfoList(std::vector<const ElementClassInfo*>& infos) const {
    infos.clear();
    infos.reserve(m_classInfos.size());
    for (const auto& [typeId, info] : m_classInfos) {
        infos.push_back(info.get());
    }
}

void DeviceInfoManager::getIFCardInfoList(std::vector<const ObjectClassInfo*>& cards) const {
    cards.clear();
    cards.reserve(m_ifCards.size());
    for (const auto& [cardId, entry] : m_ifCards) {
        cards.push_back(entry.first.get());
    }
}

std::unique_ptr<FireSystemElement> DeviceInfoManager::createDevice(const ElementClassInfo* info,
                                                                   std::unique_ptr<ElementState> state,
                                                                   ParamObjectFactory* factory) const {
    if (info == nullptr) {
        return nullptr;
    }
    std::unique_ptr<FireSystemElement> device = info->createElement();
    if (!device) {
        VAssertDoAssertion(u"DeviceInfoManager::createDevice", __LINE__, "pDevice != NULL");
        return nullptr;
    }
    device->setState(std::move(state));
    device->setup(factory);
    return device;
}

std::unique_ptr<FireSystemElement> DeviceInfoManager::createDevice(const ElementClassInfo* info) const {
    if (info == nullptr) {
        return nullptr;
    }
    return createDevice(info, DefaultElementModelInfo::getReference().createState(ElementState::OfflineId), nullptr);
}

std::unique_ptr<FireSystemElement> DeviceInfoManager::createDevice(int typeId, const VersionType* version) {
    return createDevice(getDeviceInfo(typeId, version));
}

std::unique_ptr<FireSystemElement> DeviceInfoManager::createCompatibleDevice(const FireSystemElement& parent,
                                                                             int typeId) {
    const ElementClassInfo* info = getDeviceInfo(typeId);
    if (info == nullptr) {
        return nullptr;
    }
    const ElementClassInfo::VersionSet versions = parent.getClassInfo().getCompatibleVersions(*info);
    return versions.empty() ? nullptr : createDevice(*versions.begin());
}

void DeviceInfoManager::registerSupportedIFCardList(IFCardMap cards, const InternationalString* familyName) {
    for (auto& [cardId, card] : cards) {
        if (!card) {
            continue;
        }
        m_ifCards[cardId] = IFCardEntry(std::move(card), familyName);
    }
}

InternationalString DeviceInfoManager::getTypeVerString(const TypeVer& typeAndVersion) {
    getDeviceInfo(typeAndVersion.getId(), nullptr);
    return typeAndVersion.getString();
}

const InternationalString* DeviceInfoManager::getClassInfoManagerNameForDevice(int typeId) const {
    const InternationalString* name = nullptr;
    for (const std::unique_ptr<ClassInfoManager>& provider : m_managerList) {
        if (typeId < provider->getFirstTypeId() || typeId > provider->getLastTypeId()) {
            continue;
        }
        if (name == nullptr) {
            name = &provider->getName();
        } else if (*name != provider->getName()) {
            VAssertDoAssertion(u"DeviceInfoManager::getClassInfoManagerNameForDevice", __LINE__,
                               "*pString == (*it)->getName()");
        }
    }
    if (name != nullptr) {
        return name;
    }
    const auto card = m_ifCards.find(typeId);
    return card != m_ifCards.end() ? card->second.second : nullptr;
}

void DeviceInfoManager::writeDeviceInfoXML() const {
    static_cast<void>(VLogger::getLogger(u"DeviceInfoManager"));
}
