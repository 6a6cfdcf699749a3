#include "Utils/Model/VParam/Kinds/VParamNameList.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/VParamInfo.h"

namespace {
constexpr std::uint32_t kFirstUnassociatedId = 10;
constexpr std::uint32_t kLastUnassociatedId = 40;

bool hasName(const VParamInfo& info) { return info.getName() != nullptr && info.getName()[0] != u'\0'; }
}  // namespace

VParamNameList::VParamNameDescriptor::VParamNameDescriptor(const VParamInfo& info) : m_pInfo(info.clone()) {}

VParamNameList::VParamNameDescriptor::~VParamNameDescriptor() = default;

void VParamNameList::VParamNameDescriptor::updateFromInfo(const VParamInfo& info) {
    if (m_isMixed || &info == m_pInfo.get() || !hasName(info)) {
        return;
    }
    if (m_pInfo->isSubTypeOf(info)) {
        if (info.isSubTypeOf(*m_pInfo)) {
            if (!hasName(*m_pInfo)) {
                m_pInfo = info.clone();
            }
        } else {
            m_pInfo = info.clone();  // the stored description is the more specific one
        }
    } else if (!info.isSubTypeOf(*m_pInfo)) {
        m_isMixed = true;
    }
    if (!hasName(*m_pInfo)) {
        VAssertDoAssertion(u"VParamNameList::VParamNameDescriptor::updateFromInfo", __LINE__,
                           "INTERNATIONAL_STRLEN(getInfo().getName()) != 0");
    }
}

VParamNameList::VParamNameList() = default;

VParamNameList::~VParamNameList() = default;

void VParamNameList::addVParamInfo(const VParamInfo& info) {
    const std::uint32_t id = info.getId();
    if (id >= kFirstUnassociatedId && id <= kLastUnassociatedId) {
        return;
    }
    auto it = m_descriptors.find(id);
    if (it == m_descriptors.end()) {
        it = m_descriptors.emplace(id, std::make_unique<VParamNameDescriptor>(info)).first;
    }
    it->second->updateFromInfo(info);
}

bool VParamNameList::hasParam(std::uint32_t id) const { return m_descriptors.count(id) != 0; }

const VParamNameList::VParamNameDescriptor* VParamNameList::getItem(std::uint32_t id) const {
    const auto it = m_descriptors.find(id);
    if (it == m_descriptors.end()) {
        VAssertDoAssertion(u"VParamNameList::getItem", __LINE__, "false");
        return nullptr;
    }
    return it->second.get();
}

const char16_t* VParamNameList::getName(std::uint32_t id) const {
    const VParamNameDescriptor* item = getItem(id);
    return item != nullptr ? item->getInfo().getName() : nullptr;
}

const char16_t* VParamNameList::getDescription(std::uint32_t id) const {
    const VParamNameDescriptor* item = getItem(id);
    return item != nullptr ? item->getInfo().getDescription() : nullptr;
}

const char16_t* VParamNameList::getSerializationName(std::uint32_t id) const {
    const VParamNameDescriptor* item = getItem(id);
    return item != nullptr ? item->getInfo().getSerializationName() : nullptr;
}

bool VParamNameList::isBitmap(std::uint32_t id) const {
    const VParamNameDescriptor* item = getItem(id);
    return item != nullptr && item->getInfo().isBitmap();
}

bool VParamNameList::isMixedParam(std::uint32_t id) const {
    const VParamNameDescriptor* item = getItem(id);
    return item != nullptr && item->isMixed();
}
