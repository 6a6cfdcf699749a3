#pragma once

#include "Core/Model/Devices/DeviceInfo/DeviceProductId.h"
#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"

#include <memory>
#include <set>
#include <vector>

class AddressType;
class FireSystemElement;
class ParamObjectFactory;
class VEventInfo;

// Orders the versions of one class newest first: by the start of their ranges, then by
// their ends (versions compared as unsigned numbers); a null entry stands before any.
// Two distinct versions with equal ranges count as one.
struct VersionedObjectCmp {
    bool operator()(const VersionedObject* left, const VersionedObject* right) const;
};

// The class schema of one kind of element in the site tree (a network, a loop, a
// detector, a logical node): its parameters, which kinds may stand below it and at which
// child addresses, which kind it sits in, the messages that serialise it, and the yes/no
// rules that editors, serialisers, monitors and views consult. Every element points at
// the class info of its kind.
//
// Versions of one type id form a chain (VersionedObject); only the latest version holds
// the container link, the child types and the device-address flag, and older versions
// answer those questions from it. The device information manager links the classes once
// at start-up; after that a class info does not change.
class ElementClassInfo : public ObjectClassInfo {
public:
    using ClassList = std::vector<const ElementClassInfo*>;
    using VersionSet = std::set<const ElementClassInfo*, VersionedObjectCmp>;

    // ---- what an element of the class is --------------------------------------------
    // A new element of the class, with no parent and no children, owned by the caller.
    virtual std::unique_ptr<FireSystemElement> createElement() const = 0;
    // The element that createElement makes: an element is the parameter object of its class.
    std::unique_ptr<ParamObject> createParamObject() const override;
    // Element schemas let a parameter share the id of its element.
    bool mayHaveOverlappingParamIds() const override;
    // The object set-up, then the class's serialisation messages.
    void setup() override;

    // ---- containment -------------------------------------------------------------------
    // Type ids of further classes the class may sit in, besides its container id.
    virtual std::vector<int> getOtherContainers() const;
    // A child that its container creates together with itself.
    virtual bool isMandatoryChild() const;
    // A device that stands beside the others at its own address and is kept under the
    // element that has shadow devices rather than under its address's container.
    virtual bool isShadowDevice() const;
    virtual bool mayBeRoot() const;
    virtual bool mayBeASeparateSystem() const;
    // The address of a root of the class; one shared empty address by default.
    virtual const AddressType& getRootAddress() const;
    // The class the question "may it stand here" is asked of (itself by default).
    virtual const ElementClassInfo& getUnderlyingType() const;
    // A class whose child types this class also accepts; null by default.
    virtual const ElementClassInfo* getBaseClass() const;
    virtual bool isLogicalNode() const;
    virtual bool isLegalChildType(const ElementClassInfo& child) const;
    // The versions of the child class, newest first; empty (and reported) when the child
    // may not stand below this class.
    virtual VersionSet getCompatibleVersions(const ElementClassInfo& child) const;
    virtual bool hasUniqueSubAddresses() const;
    virtual int getMaxItemCount(const ElementClassInfo* child) const;
    virtual int getAddressSpan() const;

    int getContainerId() const { return m_containerId; }
    const ElementClassInfo* getContainerType() const;
    bool isPartOfDeviceAddress() const;
    const ElementClassInfo& getLatestDevInfo() const;
    ClassList getChildTypes() const;
    bool isValidContainer(const ElementClassInfo& container) const;
    bool hasMandatoryChildren() const;
    bool hasShadowDevices() const;
    // An element of the newest version of the child class, or null when the child may
    // not stand below this class.
    std::unique_ptr<FireSystemElement> createCompatibleChildElement(const ElementClassInfo& child) const;
    // Adds each listed class that is not a child type yet, in list order.
    void updateChildrenList(const ClassList& newChildren);

    // ---- what elements of the class do -------------------------------------------------
    virtual bool isInput() const;
    virtual bool isOutput() const;
    virtual bool mayReportTrouble() const;
    virtual bool isScanner() const;
    virtual bool hasVisiblePath() const;
    virtual bool isLocatedAtSubAddress() const;
    virtual bool isLocatedAtSubAddressForZone(int zone) const;
    // The schema of the class's event log, or null when it keeps none.
    virtual const VEventInfo* getEventLogInfo() const;
    virtual bool useParentLocationForActiveEvents() const;
    virtual bool mayBeDisabled() const;
    virtual bool isPlaceHolder() const;
    virtual bool isPlaceHolderEditable() const;
    virtual const ParamObjectFactory* getAssociatedDataFactory() const;
    virtual bool hasVisibleAddress() const;
    virtual InternationalString getAddrAbbreviation() const;
    virtual bool mayGenerateBinaryInputEvent() const;
    virtual bool maySupportExternalDevice(unsigned externalDeviceType) const;
    virtual int getActivationLevelCount() const;
    // Whether the key names a parameter that earlier versions of the class had and this
    // one dropped: stored data may still hold it, and a reader passes it over silently.
    virtual bool isDeprecatedParam(const VParamKey& key) const;
    virtual std::vector<DeviceProductId> getProductIds() const;
    virtual bool isStartAddrReqForUpgrade() const;
    virtual unsigned getCapacity() const;
    virtual unsigned getCapacityStringID() const;
    virtual bool mayBeMonitored() const;
    virtual bool showNestedParams(const VParamKey& key) const;
    virtual std::vector<VParamKey> getGraphParams() const;
    virtual bool hasMaintenanceProperties() const;
    virtual int getElementMenuNameId() const;

    // ---- serialisation -----------------------------------------------------------------
    // True when the class is written with the object serializer or has messages.
    virtual bool mayBeSerialized() const;
    virtual bool useObjSerializer() const;
    // Whether a stream may run out while the message is read with that many bytes left
    // (a device that sends a shorter form of the message).
    virtual bool isStreamExhaustionExpected(unsigned messageId, unsigned bytesLeft) const;
    // Whether a message that ran short is reported as an error.
    virtual bool shouldReportTruncatedData(unsigned messageId, unsigned flags) const;

protected:
    using ObjectClassInfo::ObjectClassInfo;

    void setContainerType(int containerTypeId) { m_containerId = containerTypeId; }
    void setPartOfDeviceAddress(bool partOfDeviceAddress) { m_partOfDeviceAddress = partOfDeviceAddress; }

    // The messages that serialise an element of the class, in order; none by default.
    virtual void defineSerializationMessageIds(IdAndIndexList& messageIds);
    virtual int getLocationStrLength() const;
    virtual int getMaxAllowedChildAddress(const ElementClassInfo* child) const;
    virtual int getMinAllowedChildAddress(const ElementClassInfo* child) const;
    virtual int getMinItemCount(const ElementClassInfo* child) const;
    virtual bool isAllowedChildAddress(int address, const ElementClassInfo* child) const;

private:
    // The manager links the classes: container pointers, child types, address flags.
    friend class DeviceInfoManager;

    // Appends the latest version of the child; only the latest version of this class
    // keeps child types.
    void addChildType(const ElementClassInfo& child);

    int m_containerId = 0;
    const ElementClassInfo* m_pContainerType = nullptr;
    bool m_partOfDeviceAddress = false;
    ClassList m_childTypes;
};
