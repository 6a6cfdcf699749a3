#pragma once

#include "Core/Model/Devices/DeviceInfo/ClassInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/ClassVersionIndex.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class DeviceTypeMapper;
class ElementClassInfo;
class ElementState;
class FireSystemElement;
class ObjectClassInfo;
class ParamObjectFactory;
class PseudoTypeContributor;
class StringMapper;

// The one catalogue of element classes of the running system. At start-up every device
// family hands in its ClassInfoManager; the manager asks each for its classes, keeps
// those the product accepts, merges the versions of each type id into one chain (the
// latest version is the entry, older ones hang behind it), drops classes that no root
// can reach and links every class to its containers and children. Afterwards everything
// asks it for the class of a type id (optionally for a firmware version) and creates
// elements through it. Type ids no family knows may still be served by a registered
// PseudoTypeContributor.
//
// Filled on the start-up path and read afterwards, one thread at a time; it takes no locks.
class DeviceInfoManager : public VSingleton<DeviceInfoManager> {
    friend class VSingleton<DeviceInfoManager>;

public:
    using ClassInfoManagerList = std::vector<std::unique_ptr<ClassInfoManager>>;
    using OwnedClassInfos = std::vector<std::unique_ptr<ElementClassInfo>>;
    using IFCardMap = std::map<int, std::unique_ptr<ObjectClassInfo>>;

    using VSingleton<DeviceInfoManager>::destroy;
    using VSingleton<DeviceInfoManager>::replace;

    // Public so that tests can hold a catalogue of their own.
    DeviceInfoManager();
    ~DeviceInfoManager() override;
    DeviceInfoManager(const DeviceInfoManager&) = delete;
    DeviceInfoManager& operator=(const DeviceInfoManager&) = delete;

    // The family loader's entry: takes the providers of all loaded families in load
    // order (the manager must not have any yet), builds the catalogue from them, then lets
    // each provider make its run-time updates in the same order.
    void buildCatalogue(ClassInfoManagerList providers);

    // The class of the type id: the latest version when version is null or empty, else
    // the entry of its version chain that serves that version (null when none does). An
    // unknown id is offered to the pseudo-type contributors.
    const ElementClassInfo* getDeviceInfo(int typeId, const VersionType* version = nullptr);
    const ElementClassInfo* getDeviceInfo(const TypeVer& typeAndVersion);
    // The same among the classes the product does not accept and the orphans.
    const ElementClassInfo* getFilteredDeviceInfo(int typeId, const VersionType* version = nullptr) const;

    // The interface card of that id, asked for the version (which must be given).
    const ObjectClassInfo* getIFCardInfo(int cardId, const VersionType* version) const;
    const ObjectClassInfo* getIFCardInfo(const TypeVer& typeAndVersion) const;

    // The latest version of every known class, in ascending type id order.
    void getDeviceInfoList(std::vector<const ElementClassInfo*>& infos) const;
    // Every interface card, in ascending card id order.
    void getIFCardInfoList(std::vector<const ObjectClassInfo*>& cards) const;
    int getDeviceCount() const { return static_cast<int>(m_classInfos.size()); }
    // The classes the product does not accept and the orphans, by type id and then by
    // version range.
    const OwnedClassInfos& getOtherApprovalDevices() const { return m_otherApprovalDevices; }

    // A new element of the class with the state, set up with the factory (which may be
    // null); null for a null class. The caller owns it.
    std::unique_ptr<FireSystemElement> createDevice(const ElementClassInfo* info, std::unique_ptr<ElementState> state,
                                                    ParamObjectFactory* factory) const;
    // The same, offline and without a factory.
    std::unique_ptr<FireSystemElement> createDevice(const ElementClassInfo* info) const;
    std::unique_ptr<FireSystemElement> createDevice(int typeId, const VersionType* version = nullptr);
    // An offline element of the newest version of the class that the parent's class
    // accepts below it; null for an unknown type or one the parent does not take.
    std::unique_ptr<FireSystemElement> createCompatibleDevice(const FireSystemElement& parent, int typeId);

    // Adds a class made on demand when the product accepts it; otherwise reports it and
    // deletes it. Such a class is not linked to containers or children.
    void addPseudoClassInfo(std::unique_ptr<ElementClassInfo> info);
    // The contributor must outlive the manager or be unregistered with it.
    void registerPseudoTypeContributor(const PseudoTypeContributor& contributor);
    // Takes the cards over under their ids (replacing earlier cards of the same id), with
    // the display name of the family that registers them; familyName must outlive the
    // manager. Cards the product does not accept are deleted.
    void registerSupportedIFCardList(IFCardMap cards, const InternationalString* familyName);

    // The type-and-version text of the pair; the type is looked up first, so that a
    // contributor may make its class.
    InternationalString getTypeVerString(const TypeVer& typeAndVersion);

    // Type ids and the names of their classes, made on first use and kept up to date as
    // classes are added.
    const StringMapper& getDeviceTypeMapper();
    // External devices of the standard device list and user device types, then the type
    // names; made on first use.
    const StringMapper& getExternalDeviceMapper();

    // Whether the product accepts the class: a monitoring-only product takes only
    // classes that may be monitored.
    bool isDeviceAcceptable(const ElementClassInfo& info) const;
    // The name of the family whose range holds the type, or of the family that
    // registered an interface card of that id; null when none does.
    const InternationalString* getClassInfoManagerNameForDevice(int typeId) const;

    // Writes nothing; kept for the main program's start-up sequence.
    void writeDeviceInfoXML() const;

private:
    using ClassInfoMap = std::map<int, std::unique_ptr<ElementClassInfo>>;
    using IFCardEntry = std::pair<std::unique_ptr<ObjectClassInfo>, const InternationalString*>;

    void buildInfoForAllDevices();
    void addClassInfo(std::unique_ptr<ElementClassInfo> info);
    void sortOtherApprovalDevices();
    // Whether a walk up the container ids from the class reaches a class that may be a root.
    bool isRooted(const ElementClassInfo* start);
    void removeOrphans();
    void updateContainersChildrenLists();
    void updateDeviceTypeFlag();
    const ElementClassInfo* createPseudoClassInfo(int typeId, const VersionType* version);
    // Makes the type mapper, or takes its bounds again.
    void updateMapper();

    ClassInfoManagerList m_managerList;
    std::vector<const PseudoTypeContributor*> m_pseudoTypeContributors;
    ClassInfoMap m_classInfos;
    // Answers getDeviceInfo without walking the map and the version chains; told of every
    // change to m_classInfos.
    ClassVersionIndex m_lookupIndex;
    OwnedClassInfos m_otherApprovalDevices;
    std::unique_ptr<DeviceTypeMapper> m_pDeviceMapper;
    std::unique_ptr<StringMapper> m_pExternalDeviceMapper;
    std::map<int, IFCardEntry> m_ifCards;
};
