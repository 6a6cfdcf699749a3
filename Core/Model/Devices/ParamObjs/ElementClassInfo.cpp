#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/ParamAssociation.h"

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

ElementClassInfo::~ElementClassInfo() = default;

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
    OwnedCommands commands;
    buildTaskDescriptions(commands);
    addCommands(commands);
    std::vector<std::unique_ptr<ParamAssociation>> associations;
    defineAssociations(associations);
    if (!associations.empty()) {
        addParamAssociations(std::move(associations));
    }
}

InternationalString ElementClassInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"ElementClassInfo",
                            [this](int baseLevel) { return ObjectClassInfo::serializeToXML(baseLevel); });
}

InternationalString ElementClassInfo::composeClassDump(int level, const char16_t* ownName, const ClassDump& baseDump) {
    if (level == -1) {
        return baseDump(-1) + u"::" + ownName;
    }
    if (level == -2) {
        return baseDump(-2);
    }
    if (level < 0) {
        return {};
    }
    constexpr int kWrapInElement = 0x80;
    const int depth = level & ~kWrapInElement;
    if ((level & kWrapInElement) == 0) {
        return baseDump(depth);
    }
    const InternationalString indent(static_cast<std::size_t>(depth), u'\t');
    InternationalString text = indent + u"<ParamContainer Type=\"" + ownName + u"\" " + baseDump(-2) + u"\n";
    text += baseDump(depth);
    text += indent + u"</ParamContainer>\n";
    return text;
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
    std::set<const ElementClassInfo*> asked;
    return isValidContainer(container, asked);
}

bool ElementClassInfo::isValidContainer(const ElementClassInfo& container,
                                        std::set<const ElementClassInfo*>& asked) const {
    asked.insert(&container);
    if (getContainerType() == &container.getLatestDevInfo()) {
        return true;
    }
    const ElementClassInfo* base = container.getBaseClass();
    if (base != nullptr) {
        // Two classes naming each other as base class would send the question round for ever.
        if (asked.count(base) != 0) {
            if (base != &container) {
                VAssertDoAssertion(u"ElementClassInfo::isValidContainer", __LINE__, "base class cycle");
            }
        } else if (isValidContainer(*base, asked)) {
            return true;
        }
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

bool ElementClassInfo::doesLogContainGraphData(const VParamKey& key) const {
    const VEventInfo* eventInfo = getEventLogInfo();
    return eventInfo != nullptr && eventInfo->doesLogContainGraphData(key);
}

const ElementClassInfo::PolledTaskList& ElementClassInfo::getPolledTasks() const {
    static const PolledTaskList none;
    return none;
}

std::unique_ptr<DiffNodeKey> ElementClassInfo::createDiffNodeKey() const {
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
