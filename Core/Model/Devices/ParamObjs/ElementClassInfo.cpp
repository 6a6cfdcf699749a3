#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <algorithm>

bool VersionedObjectCmp::operator()(const VersionedObject* left, const VersionedObject* right) const {
    if (left == nullptr || right == nullptr) {
        return left == nullptr && right != nullptr;
    }
    const std::uint32_t leftStart = left->getStartVersion().getRawValue();
    const std::uint32_t rightStart = right->getStartVersion().getRawValue();
    if (leftStart != rightStart) {
        return rightStart < leftStart;
    }
    return right->getEndVersion().getRawValue() < left->getEndVersion().getRawValue();
}

std::unique_ptr<ParamObject> ElementClassInfo::createParamObject() const {
    return createElement();
}

bool ElementClassInfo::mayHaveOverlappingParamIds() const {
    return true;
}

void ElementClassInfo::setup() {
    ObjectClassInfo::setup();
    IdAndIndexList messageIds;
    defineSerializationMessageIds(messageIds);
    if (!messageIds.empty()) {
        addSerializationMessagePackers(messageIds);
    }
}

// ---- containment -------------------------------------------------------------------------

std::vector<int> ElementClassInfo::getOtherContainers() const {
    return {};
}

bool ElementClassInfo::isMandatoryChild() const {
    return false;
}

bool ElementClassInfo::isShadowDevice() const {
    return false;
}

bool ElementClassInfo::mayBeRoot() const {
    return false;
}

bool ElementClassInfo::mayBeASeparateSystem() const {
    return mayBeRoot();
}

const AddressType& ElementClassInfo::getRootAddress() const {
    static const AddressType emptyAddress;
    return emptyAddress;
}

const ElementClassInfo& ElementClassInfo::getUnderlyingType() const {
    return *this;
}

const ElementClassInfo* ElementClassInfo::getBaseClass() const {
    return nullptr;
}

bool ElementClassInfo::isLogicalNode() const {
    return false;
}

const ElementClassInfo* ElementClassInfo::getContainerType() const {
    return getNextVersion() != nullptr ? getLatestDevInfo().m_pContainerType : m_pContainerType;
}

bool ElementClassInfo::isPartOfDeviceAddress() const {
    return getNextVersion() != nullptr ? getLatestDevInfo().m_partOfDeviceAddress : m_partOfDeviceAddress;
}

const ElementClassInfo& ElementClassInfo::getLatestDevInfo() const {
    return dynamic_cast<const ElementClassInfo&>(*getLatestObjInfo());
}

ElementClassInfo::ClassList ElementClassInfo::getChildTypes() const {
    return getNextVersion() != nullptr ? getLatestDevInfo().m_childTypes : m_childTypes;
}

bool ElementClassInfo::isLegalChildType(const ElementClassInfo& child) const {
    const ElementClassInfo& underlying = child.getUnderlyingType();
    if (getNextVersion() != nullptr) {
        return getLatestDevInfo().isLegalChildType(underlying);
    }
    const ElementClassInfo* latestChild = &underlying.getLatestDevInfo();
    return std::find(m_childTypes.begin(), m_childTypes.end(), latestChild) != m_childTypes.end();
}

bool ElementClassInfo::isValidContainer(const ElementClassInfo& container) const {
    if (getContainerType() == &container.getLatestDevInfo()) {
        return true;
    }
    const ElementClassInfo* base = container.getBaseClass();
    if (base != nullptr && base != &container && isValidContainer(*base)) {
        return true;
    }
    return container.isLegalChildType(*this);
}

bool ElementClassInfo::hasMandatoryChildren() const {
    const ClassList children = getChildTypes();
    return std::any_of(children.begin(), children.end(),
                       [](const ElementClassInfo* child) { return child->isMandatoryChild(); });
}

bool ElementClassInfo::hasShadowDevices() const {
    const ClassList children = getChildTypes();
    return std::any_of(children.begin(), children.end(),
                       [](const ElementClassInfo* child) { return child->isShadowDevice(); });
}

ElementClassInfo::VersionSet ElementClassInfo::getCompatibleVersions(const ElementClassInfo& child) const {
    VersionSet versions;
    if (!isLegalChildType(child)) {
        VAssertDoAssertion(u"ElementClassInfo::getCompatibleVersions", __LINE__, "false");
        return versions;
    }
    for (const VersionedObject* version = child.getLatestObjInfo(); version != nullptr;
         version = version->getPreviousVersion()) {
        if (const auto* classInfo = dynamic_cast<const ElementClassInfo*>(version)) {
            versions.insert(classInfo);
        }
    }
    return versions;
}

std::unique_ptr<FireSystemElement> ElementClassInfo::createCompatibleChildElement(const ElementClassInfo& child) const {
    const VersionSet versions = getCompatibleVersions(child);
    return versions.empty() ? nullptr : (*versions.begin())->createElement();
}

void ElementClassInfo::updateChildrenList(const ClassList& newChildren) {
    for (const ElementClassInfo* child : newChildren) {
        if (child == nullptr) {
            VAssertDoAssertion(u"ElementClassInfo::updateChildrenList", __LINE__, "newChildren[c] != NULL");
            continue;
        }
        const ElementClassInfo* latest = &child->getLatestDevInfo();
        if (std::find(m_childTypes.begin(), m_childTypes.end(), latest) == m_childTypes.end()) {
            addChildType(*child);
        }
    }
}

void ElementClassInfo::addChildType(const ElementClassInfo& child) {
    if (getNextVersion() != nullptr) {
        VAssertDoAssertion(u"ElementClassInfo::addChildType", __LINE__, "getNextVersion() == NULL");
    }
    const ElementClassInfo* latest = &child.getLatestDevInfo();
    if (std::find(m_childTypes.begin(), m_childTypes.end(), latest) != m_childTypes.end()) {
        VAssertDoAssertion(u"ElementClassInfo::addChildType", __LINE__, "it == m_childTypes.end()");
    }
    m_childTypes.push_back(latest);
}

bool ElementClassInfo::hasUniqueSubAddresses() const {
    return true;
}

int ElementClassInfo::getMaxItemCount(const ElementClassInfo* child) const {
    return getMaxAllowedChildAddress(child) - getMinAllowedChildAddress(child) + 1;
}

int ElementClassInfo::getAddressSpan() const {
    return 1;
}

int ElementClassInfo::getMaxAllowedChildAddress(const ElementClassInfo*) const {
    return 0;
}

int ElementClassInfo::getMinAllowedChildAddress(const ElementClassInfo*) const {
    return 1;
}

int ElementClassInfo::getMinItemCount(const ElementClassInfo*) const {
    return 0;
}

bool ElementClassInfo::isAllowedChildAddress(int address, const ElementClassInfo* child) const {
    return getMinAllowedChildAddress(child) <= address && address <= getMaxAllowedChildAddress(child);
}

// ---- what elements of the class do --------------------------------------------------------

bool ElementClassInfo::isInput() const {
    return false;
}

bool ElementClassInfo::isOutput() const {
    return false;
}

bool ElementClassInfo::mayReportTrouble() const {
    return false;
}

bool ElementClassInfo::isScanner() const {
    return false;
}

bool ElementClassInfo::hasVisiblePath() const {
    return true;
}

bool ElementClassInfo::isLocatedAtSubAddress() const {
    return false;
}

bool ElementClassInfo::isLocatedAtSubAddressForZone(int) const {
    return isLocatedAtSubAddress();
}

const VEventInfo* ElementClassInfo::getEventLogInfo() const {
    return nullptr;
}

bool ElementClassInfo::useParentLocationForActiveEvents() const {
    return false;
}

bool ElementClassInfo::mayBeDisabled() const {
    return false;
}

bool ElementClassInfo::isPlaceHolder() const {
    return false;
}

bool ElementClassInfo::isPlaceHolderEditable() const {
    return false;
}

const ParamObjectFactory* ElementClassInfo::getAssociatedDataFactory() const {
    return nullptr;
}

bool ElementClassInfo::hasVisibleAddress() const {
    return true;
}

InternationalString ElementClassInfo::getAddrAbbreviation() const {
    return {};
}

bool ElementClassInfo::mayGenerateBinaryInputEvent() const {
    return false;
}

bool ElementClassInfo::maySupportExternalDevice(unsigned) const {
    return false;
}

int ElementClassInfo::getActivationLevelCount() const {
    return 0;
}

bool ElementClassInfo::isDeprecatedParam(const VParamKey&) const {
    return false;
}

std::vector<DeviceProductId> ElementClassInfo::getProductIds() const {
    return {};
}

bool ElementClassInfo::isStartAddrReqForUpgrade() const {
    return false;
}

unsigned ElementClassInfo::getCapacity() const {
    return 0;
}

unsigned ElementClassInfo::getCapacityStringID() const {
    return 0;
}

bool ElementClassInfo::mayBeMonitored() const {
    return true;
}

bool ElementClassInfo::showNestedParams(const VParamKey&) const {
    return false;
}

std::vector<VParamKey> ElementClassInfo::getGraphParams() const {
    return {};
}

bool ElementClassInfo::hasMaintenanceProperties() const {
    return true;
}

int ElementClassInfo::getElementMenuNameId() const {
    return -1;
}

int ElementClassInfo::getLocationStrLength() const {
    return 21;
}

// ---- serialisation -------------------------------------------------------------------------

bool ElementClassInfo::mayBeSerialized() const {
    return useObjSerializer() || !getSerializationMessagePackers().empty();
}

bool ElementClassInfo::useObjSerializer() const {
    return false;
}

bool ElementClassInfo::isStreamExhaustionExpected(unsigned, unsigned) const {
    return false;
}

bool ElementClassInfo::shouldReportTruncatedData(unsigned, unsigned) const {
    return true;
}

void ElementClassInfo::defineSerializationMessageIds(IdAndIndexList&) {}
