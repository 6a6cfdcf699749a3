#pragma once

// A small catalogue for reading and writing element trees: a network that may be a root,
// loops in it, detectors in the loops, logical nodes (sites) above networks, and the
// packers of their messages, all registered in fresh process-wide registries for the
// life of one TestCatalogue.

#include "Core/Model/Devices/DeviceInfo/ClassInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/WordPacker.h"
#include "Core/Model/ViewModels/DefaultElementModelInfo.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/VParam/Time/VersionParam.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace structure_test {

constexpr std::uint16_t kLevelParam = 1001;        // 0 to 60000
// Every element class declares the device version itself; the tests set it as the firmware.
constexpr std::uint16_t kFirmwareParam = ElementClassInfo::DeviceVersionParamId;
constexpr std::uint16_t kLevelMessage = 6001;      // kLevelParam as one 16-bit field
constexpr std::uint16_t kSiteMessage = 6002;       // the site abbreviation as a counted text

constexpr int kNetworkType = 100;
constexpr int kLoopType = 101;
constexpr int kDetectorType = 1003;                // versions 2.19.0 only
constexpr int kSounderType = 1004;                 // versions 3.0.0 to 3.5.0
constexpr int kRenamedType = 12105;               // written as 12002 by older software
constexpr int kRepeaterType = 1010;               // a shadow device of the network
constexpr int kScannerType = 1020;                // made with its pipe at sub-node 1
constexpr int kPipeType = 1021;                   // the scanner's mandatory child
constexpr int kPanelNetworkType = 32001;          // a network type written with its network number
constexpr int kSiteType = 30000;

// Writes one integer parameter as an unsigned 16-bit field.
class LevelPacker : public WordPacker {
public:
    LevelPacker() : WordPacker(kLevelMessage, kLevelParam) {}
};

// Writes a logical node's site abbreviation.
class SitePacker : public MessagePackerImpl {
public:
    SitePacker() : MessagePackerImpl(kSiteMessage) {}
    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    void doBuildAndSend(int /*index*/, SendStream& stream, const ParamObject& object) const override {
        stream << object.getParam(LogicalNode::SiteAbbrevParamId)->toString();
    }
    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& /*badParams*/) const override {
        InternationalString text;
        try {
            stream >> text;
        } catch (const RecvStreamException&) {
            return false;
        }
        *dynamic_cast<StringParam*>(object.getEditableParam(LogicalNode::SiteAbbrevParamId)) = text;
        return true;
    }
};

class TestDevice : public FireSystemElement {
public:
    explicit TestDevice(const ElementClassInfo& info) : FireSystemElement(info) {}
    TestDevice(const TestDevice&) = default;
    std::unique_ptr<FireSystemElement> clone() const override { return std::make_unique<TestDevice>(*this); }
    bool doesSupportConnection() const override { return m_connectable; }
    void setConnectable() { m_connectable = true; }

private:
    bool m_connectable = false;
};

// A device that, once it has its address, makes its mandatory pipe below it, as a family's
// device builds its mandatory children.
class TestScanner : public TestDevice {
public:
    using TestDevice::TestDevice;
    std::unique_ptr<FireSystemElement> clone() const override { return std::make_unique<TestScanner>(*this); }
    void setAddress(const AddressType& address) override {
        FireSystemElement::setAddress(address);
        if (getChildCount() != 0 || address.isEmpty()) {
            return;
        }
        std::unique_ptr<FireSystemElement> pipe = DeviceInfoManager::getReference().getDeviceInfo(kPipeType)->createElement();
        DefaultElementModelInfo::getReference().setupNode(*pipe, this);
        AddressType pipeAddress = address;
        pipeAddress.setSubNodeAddress(1);
        addChild(pipeAddress, std::move(pipe));
    }
};

class TestSite : public LogicalNode {
public:
    explicit TestSite(const ElementClassInfo& info) : LogicalNode(info) {}
};

// What a class of the test catalogue is: its type, versions, place and rules.
struct ClassSpec {
    int typeId = 0;
    const char16_t* name = u"";
    VersionType firstVersion;
    VersionType lastVersion;
    int containerId = 0;
    bool mayBeRoot = false;
    AddressType rootAddress;
    std::vector<int> otherContainers;
    bool shadow = false;
    bool mandatory = false;
};

class DeviceClass : public ElementClassInfo {
public:
    explicit DeviceClass(ClassSpec spec)
        : ElementClassInfo(InternationalString(spec.name), static_cast<std::uint16_t>(spec.typeId), spec.firstVersion,
                           spec.lastVersion),
          m_spec(std::move(spec)) {
        setContainerType(m_spec.containerId);
        appendParameter(std::make_unique<IntegerParamInfo>(kLevelParam, 0, 0, 0, u"Level", false, false, 0, 60000));
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override {
        if (getId() == kScannerType) {
            return std::make_unique<TestScanner>(*this);
        }
        return std::make_unique<TestDevice>(*this);
    }
    bool mayBeRoot() const override { return m_spec.mayBeRoot; }
    const AddressType& getRootAddress() const override { return m_spec.rootAddress; }
    std::vector<int> getOtherContainers() const override { return m_spec.otherContainers; }
    bool isShadowDevice() const override { return m_spec.shadow; }
    bool isMandatoryChild() const override { return m_spec.mandatory; }

protected:
    void defineSerializationMessageIds(IdAndIndexList& messageIds) override {
        messageIds.push_back({kLevelMessage, IdAndIndex::WholeMessage});
    }

private:
    ClassSpec m_spec;
};

class SiteClass : public ElementClassInfo {
public:
    SiteClass() : ElementClassInfo(InternationalString(u"Site"), kSiteType, VersionType(), VersionType()) {
        setContainerType(kSiteType);  // sites hold sites
        appendParameter(std::make_unique<StringParamInfo>(LogicalNode::SiteAbbrevParamId, u"Abbreviation", 0,
                                                          u"Abbreviation", false, false, 0, 4, nullptr));
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestSite>(*this); }
    bool mayBeRoot() const override { return true; }
    bool isLogicalNode() const override { return true; }

protected:
    void defineSerializationMessageIds(IdAndIndexList& messageIds) override {
        messageIds.push_back({kSiteMessage, IdAndIndex::WholeMessage});
    }
};

inline AddressType networkAddress(std::uint16_t network) {
    AddressType address;
    address.setNetworkAddress(network);
    return address;
}

inline AddressType loopAddress(std::uint16_t network, std::uint16_t loop) {
    AddressType address = networkAddress(network);
    address.setGroupAddress(loop);
    return address;
}

inline AddressType deviceAddress(std::uint16_t network, std::uint16_t loop, std::uint16_t node) {
    AddressType address = loopAddress(network, loop);
    address.setNodeAddress(node);
    return address;
}

class TestClassProvider : public ClassInfoManager {
public:
    TestClassProvider() : ClassInfoManager(u"Test family") {}
    int getFirstTypeId() const override { return 1; }
    int getLastTypeId() const override { return 60000; }
    void buildClassInfos(ClassInfoList& infos) override {
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kNetworkType, u"Network", {}, {}, kSiteType, true, networkAddress(1), {}}));
        infos.push_back(std::make_unique<DeviceClass>(ClassSpec{kLoopType, u"Loop", {}, {}, kNetworkType, false, {}, {}}));
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kDetectorType, u"Detector", VersionType(2, 19, 0), VersionType(2, 19, 0), kLoopType, false, {}, {}}));
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kSounderType, u"Sounder", VersionType(3, 0, 0), VersionType(3, 5, 0), kLoopType, false, {}, {}}));
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kRepeaterType, u"Repeater", {}, {}, kNetworkType, false, {}, {}, true}));
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kRenamedType, u"Renamed", VersionType(1, 0, 0), VersionType(1, 0, 0), kLoopType, false, {}, {}}));
        infos.push_back(std::make_unique<DeviceClass>(ClassSpec{kScannerType, u"Scanner", {}, {}, kLoopType, false, {}, {}}));
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kPipeType, u"Pipe", {}, {}, kScannerType, false, {}, {}, false, true}));
        infos.push_back(std::make_unique<DeviceClass>(
            ClassSpec{kPanelNetworkType, u"Panel network", {}, {}, kSiteType, true, networkAddress(1), {}}));
        infos.push_back(std::make_unique<SiteClass>());
    }
};

// Fresh catalogue, packer registry, site manager and element model while it lives.
class TestCatalogue {
public:
    TestCatalogue() {
        DeviceInfoManager::replace(new DeviceInfoManager());
        DeviceInfoManager::ClassInfoManagerList providers;
        providers.push_back(std::make_unique<TestClassProvider>());
        DeviceInfoManager::getReference().buildCatalogue(std::move(providers));
        MessagePackerRegistry::replace(new MessagePackerRegistry());
        MessagePackerRegistry::getReference().add(std::make_unique<LevelPacker>());
        MessagePackerRegistry::getReference().add(std::make_unique<SitePacker>());
    }
    ~TestCatalogue() {
        DeviceInfoManager::destroy();
        MessagePackerRegistry::destroy();
    }
    TestCatalogue(const TestCatalogue&) = delete;
    TestCatalogue& operator=(const TestCatalogue&) = delete;

    const ElementClassInfo& classOf(int typeId, const VersionType* version = nullptr) const {
        return *DeviceInfoManager::getReference().getDeviceInfo(typeId, version);
    }

    // A new element of the class in an offline state, set up, at the address.
    std::unique_ptr<FireSystemElement> make(int typeId, const AddressType& address, int level = 0) const {
        std::unique_ptr<FireSystemElement> element = classOf(typeId).createElement();
        DefaultElementModelInfo::getReference().setupNode(*element, nullptr);
        element->setAddress(address);
        if (level != 0) {
            dataFromLevel(*element, level);
        }
        return element;
    }

    static void dataFromLevel(FireSystemElement& element, int level) {
        *dynamic_cast<IntegerParam*>(element.getEditableParam(kLevelParam)) = level;
    }
    static int levelOf(const FireSystemElement& element) {
        return dynamic_cast<const IntegerParam*>(element.getParam(kLevelParam))->getValue();
    }
};

}  // namespace structure_test
