#include "Utils/Model/VParam/Objects/AddressParam.h"

#include "Utils/Model/VParam/Objects/AddressText.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/VParam/SameKindCast.h"

AddressParam::AddressParam(const AddressParamInfo& info, int baseLevel)
    : BaseAddressParam(info), m_baseLevel(static_cast<std::int8_t>(baseLevel)) {}

AddressParam::AddressParam(const AddressParamInfo& info, const AddressType& address, int baseLevel)
    : BaseAddressParam(info), m_address(address), m_baseLevel(static_cast<std::int8_t>(baseLevel)) {}

std::unique_ptr<VParam> AddressParam::clone() const { return std::make_unique<AddressParam>(*this); }

bool AddressParam::operator==(const VParam& other) const {
    return m_address == sameKindCastRef<BaseAddressParam>(*this, other).getAddress();
}

bool AddressParam::operator<(const VParam& other) const {
    return m_address < sameKindCastRef<BaseAddressParam>(*this, other).getAddress();
}

bool AddressParam::assign(const VParam& source, bool notify) {
    const auto* other = sameKindCast<AddressParam>(*this, source);
    if (other == nullptr || m_address == other->m_address) {
        return false;
    }
    m_address = other->m_address;
    m_baseLevel = other->m_baseLevel;
    if (notify) {
        notifyListenersOfChange();
    }
    return true;
}

int AddressParam::textTopLevel() const { return m_baseLevel > 0 ? m_baseLevel - 1 : m_address.getMaxLevel(); }

bool AddressParam::fromString(const char16_t* text) { return fromAddrString(text, textTopLevel()); }

InternationalString AddressParam::toString() const { return toAddrString(textTopLevel(), m_baseLevel == 0); }

bool AddressParam::relativeAddressFromString(const AddressType& container, const char16_t* text) {
    return fromAddrString(text, container.getMinLevel() - 1);
}

InternationalString AddressParam::relativeAddressToString(const AddressType& container) const {
    if (m_address.isEmpty()) {
        return {};
    }
    const int top = container.isNetworkAddressEmpty() ? m_address.getMaxLevel() : container.getMinLevel() - 1;
    return toAddrString(top, m_address.getSiteAddress() != container.getSiteAddress());
}

bool AddressParam::fromAddrString(const char16_t* text, int topLevel) {
    const bool result = AddressText::fromAddrString(m_address, text, topLevel);
    notifyListenersOfChange();
    return result;
}

InternationalString AddressParam::toAddrString(int topLevel, int lowestLevel, bool showSite) const {
    return AddressText::toAddrString(m_address, topLevel, lowestLevel, showSite || addressInfo().showSiteAddress());
}

InternationalString AddressParam::toAddrString(int topLevel, bool showSite) const {
    return toAddrString(topLevel, m_address.getMinLevel(), showSite);
}

bool AddressParam::clear() {
    if (m_address.isEmpty()) {
        return false;
    }
    m_address.clear();
    notifyListenersOfChange();
    return true;
}

void AddressParam::setBaseAddr(const AddressType& container) {
    updateAddress(buildBaseAddr(m_address, container, m_baseLevel));
}

bool AddressParam::updateBaseLevel(int level) {
    if (level == m_baseLevel) {
        return false;
    }
    m_baseLevel = static_cast<std::int8_t>(level);
    return true;
}

bool AddressParam::updateAddress(const AddressType& address) {
    if (m_address.isIdentical(address)) {
        return false;
    }
    m_address = address;
    notifyListenersOfChange();
    return true;
}

AddressType AddressParam::buildBaseAddr(const AddressType& own, const AddressType& container, int level) {
    AddressType result = container.getAddressToLevel(level);
    if (level < own.getMinLevel()) {
        return result;
    }
    for (int current = level - 1; current >= own.getMinLevel(); --current) {
        result.append(own.getSubAddress(current));
    }
    return result;
}

InternationalString AddressParam::stringFromAddressType(const AddressType& address, bool showSite) {
    return AddressText::stringFromAddressType(address, showSite);
}

InternationalString AddressParam::stringFromRelativeAddressType(const AddressType& address, int topLevel,
                                                                bool showSite) {
    return AddressText::toAddrString(address, topLevel, address.getMinLevel(), showSite);
}

InternationalString AddressParam::stringFromRelativeAddressType(const AddressType& address,
                                                                const AddressType& container, bool showSite) {
    const int top = container.isNetworkAddressEmpty() ? address.getMaxLevel() : container.getMinLevel() - 1;
    return stringFromRelativeAddressType(address, top, showSite);
}

AddressType AddressParam::addressTypeFromString(const char16_t* text, int topLevel, bool withSite) {
    AddressType address;
    InternationalString rest(text != nullptr ? text : u"");
    if (withSite) {
        const std::size_t dot = rest.find(u'.');
        const InternationalString abbreviation = rest.substr(0, dot);
        rest = dot == InternationalString::npos ? InternationalString() : rest.substr(dot + 1);
        address.setSiteAddress(static_cast<std::uint16_t>(SiteAddressManager::getReference().getIdFromAbbrev(abbreviation)));
    }
    AddressText::fromAddrString(address, rest.c_str(), topLevel);
    return address;
}

const AddressParamInfo& AddressParam::getUnassociatedAddressParamInfo() {
    static const AddressParamInfo info(16, 0, 0, nullptr, false, false, 0, false);
    return info;
}
