#pragma once

#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"
#include "Core/Model/Devices/DeviceInfo/DeviceProductId.h"
#include "Core/Model/Devices/ParamObjs/DiffNodeKey.h"
#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/VParam/Objects/AcceptParamPred.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/OwningPointerList.h"
#include "Utils/Model/VParam/Objects/ParamAssociation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class AddressType;
class CharValidator;
class FireSystemElement;
class ParamObjectFactory;
class PolledTaskInfo;
class StringMapper;
class VEventInfo;

// Accepts every parameter description except a single value that belongs to the class
// rather than to each element (type, icon): those say nothing about one element.
class RejectClassLevelParamsPred : public AcceptParamPred {
public:
    bool accept(const AbstractParamInfo* info) const override;
};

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
    using ParamInfoList = std::vector<const AbstractParamInfo*>;
    using AssociationList = std::vector<const ParamAssociation*>;
    using PolledTaskList = std::vector<const PolledTaskInfo*>;
    using CommandList = std::vector<const TaskInfo*>;
    using OwnedCommands = std::vector<std::unique_ptr<TaskInfo>>;
    // A command and the place it goes: from the front (0, 1, ...) or, negative, from the
    // end (-1 appends).
    using PlacedCommand = std::pair<int, std::unique_ptr<TaskInfo>>;

    // The ids of the parameters every element has.
    enum StandardParamId : std::uint16_t {
        AddressParamId = 501,
        LocationParamId = 502,
        TypeParamId = 506,
        IconParamId = 507,
        DeviceVersionParamId = 508,
        AbbreviationTypeParamId = 509,
        EnabledParamId = 700,
        TroubleCountParamId = 701,
    };
    // The values of the enabled parameter (700).
    enum EnableState : std::int32_t { Enabled = 0, BeingEnabled = 1, Disabled = 2, BeingDisabled = 3 };

    static const RejectClassLevelParamsPred ms_defaultParamPred;

    ~ElementClassInfo() override;

    // ---- what an element of the class is --------------------------------------------
    // A new element of the class, with no parent and no children, owned by the caller.
    virtual std::unique_ptr<FireSystemElement> createElement() const = 0;
    // The element that createElement makes: an element is the parameter object of its class.
    std::unique_ptr<ParamObject> createParamObject() const override;
    // Element schemas let a parameter share the id of its element.
    bool mayHaveOverlappingParamIds() const override;
    // The object set-up, then the class's serialisation messages, commands and
    // parameter associations.
    void setup() override;
    // Level -1: the class path; -2: the attribute text; otherwise the schema body at that
    // depth, wrapped in a "ParamContainer" element named after the class when 0x80 is set.
    InternationalString serializeToXML(int level) const override;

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

    // ---- parameters of the class and of the classes below it --------------------------
    // The parameters of the classes that may stand directly below this one, merged by id,
    // that `pred` accepts (all when null).
    ParamInfoList getChildParameters(const AcceptParamPred* pred) const;
    // The same over the whole subtree of allowed classes. A class met again further down
    // (a containment cycle) is not walked twice.
    ParamInfoList getDescendantDeviceParameters(const AcceptParamPred* pred) const;
    // Merges the accepted entries of `source` into `target`, both in ascending id; of
    // equal ids the entry already in `target` stays.
    static void mergeAndFilterParams(ParamInfoList& target, const ParamInfoList* source, const AcceptParamPred* pred);
    // The keys of the status parameters an element reports in normal operation;
    // identification and version parameters only when asked for.
    virtual std::vector<VParamKey> getNormalStatusParams(bool includeIdentification) const;
    // The keys of the capability parameters, in list order.
    std::vector<VParamKey> getCapabilityKeys() const;
    // The parameters a change of one of `paramIds` affects, ascending and unique when
    // more than one association answered.
    virtual std::vector<unsigned> getAffectedParams(const std::vector<unsigned>& paramIds) const;
    virtual std::vector<unsigned> getAffectedParams(unsigned paramId) const;
    AssociationList getParameterAssociations() const;
    // Names the values of the enabled parameter.
    const StringMapper& getEnableParamMapper() const;
    static const StringMapper& enableParamMapper();

    // ---- device commands -----------------------------------------------------------------
    // The commands of the class in menu order; separators (id 0) between groups.
    virtual const CommandList& getCommands() const;
    // The first command with that id, or null.
    const TaskInfo* getCommand(unsigned commandId) const;

    // ---- presentation ------------------------------------------------------------------
    // The resource id of the class's icon, or -1; the user interface loads the image.
    int getIconId() const { return m_iconId; }
    // The tasks a monitor runs periodically on elements of the class; none by default.
    virtual const PolledTaskList& getPolledTasks() const;
    // The key a comparison of two element trees files elements of the class under, or
    // null to compare them by address alone.
    virtual std::unique_ptr<DiffNodeKey> createDiffNodeKey() const;
    // Whether the event log of the class holds samples of the parameter that a graph shows.
    virtual bool doesLogContainGraphData(const VParamKey& key) const;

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
    using ClassDump = std::function<InternationalString(int)>;

    // The standard element parameters (address, location, type, icon, abbreviation type,
    // device version, enabled, trouble count). A subclass that overrides this without
    // calling it declares none of them.
    void setupParamInfo() override;

    void setContainerType(int containerTypeId) { m_containerId = containerTypeId; }
    void setPartOfDeviceAddress(bool partOfDeviceAddress) { m_partOfDeviceAddress = partOfDeviceAddress; }
    // Keeps the icon's resource id; loading the image is the user interface's job.
    void loadIcon(unsigned iconResourceId) { m_iconId = static_cast<int>(iconResourceId); }
    // Appends the commands in order and empties the argument (the class owns them).
    void addCommands(OwnedCommands& commands);
    // Puts each command at its place, in list order; a null command or one whose id the
    // list holds already is dropped. A separator may stand in the list more than once.
    void insertCommands(std::vector<PlacedCommand> commands);
    // Deletes the first command of each id (an id the class lacks is reported).
    void removeCommands(const std::vector<unsigned>& commandIds);
    // Rebuilds the menu: the listed commands in that order, id 0 for a separator, then
    // behind one separator the commands not listed, in their order. The old separators go.
    void setCommandOrder(const std::vector<unsigned>& order);
    // The class's commands, made at set-up; none by default.
    virtual void buildTaskDescriptions(OwnedCommands& commands);

    // Takes the associations (null entries are dropped and reported).
    void addParamAssociations(std::vector<std::unique_ptr<ParamAssociation>> associations);

    // The associations between the class's parameters; none by default.
    virtual void defineAssociations(std::vector<std::unique_ptr<ParamAssociation>>& associations);
    // A filter for the characters of the location text, or null for any character.
    virtual std::unique_ptr<CharValidator> createLocationStrValidator() const;

    // The schema dump of a class of this family: `ownName` names the class in the path
    // and in the wrapping element; `baseDump` is the direct base's serializeToXML.
    static InternationalString composeClassDump(int level, const char16_t* ownName, const ClassDump& baseDump);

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

    // `asked` holds the containers put the question already, so base classes that name
    // each other end the walk.
    bool isValidContainer(const ElementClassInfo& container, std::set<const ElementClassInfo*>& asked) const;

    // Appends the latest version of the child; only the latest version of this class
    // keeps child types.
    void addChildType(const ElementClassInfo& child);

    // Merges the parameters of every class below this one into `target`. `onPath` holds
    // the classes above the current one (meeting one again is a containment cycle, ended
    // and reported once); `walked` the classes whose subtree is merged already.
    void collectDescendantParameters(ParamInfoList& target, const AcceptParamPred* pred,
                                     std::set<const ElementClassInfo*>& onPath,
                                     std::set<const ElementClassInfo*>& walked, bool& cycleReported) const;

    int m_containerId = 0;
    const ElementClassInfo* m_pContainerType = nullptr;
    bool m_partOfDeviceAddress = false;
    int m_iconId = -1;
    OwningPointerList<TaskInfo, const TaskInfo*> m_commands;
    std::vector<std::unique_ptr<ParamAssociation>> m_associations;
    ClassList m_childTypes;
};
