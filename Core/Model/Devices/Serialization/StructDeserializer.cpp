#include "Core/Model/Devices/Serialization/StructDeserializer.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/UnexpectedDeviceException.h"
#include "Core/Model/Devices/Serialization/MaskedElemMessageProcessor.h"
#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Core/Model/Devices/Serialization/PacketFramer.h"
#include "Core/Model/ViewModels/DefaultElementModelInfo.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/VParam/Objects/AddressException.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char16_t* ThrowPoint = u"Core\\Model\\Devices\\Serialization\\StructDeserializer";
constexpr std::int32_t AddressDoesNotMatchContainerText = 922;

// The processors of the packets that may precede an element's messages; a command
// without processor is consumed and ignored. Built once, on first use.
const std::map<std::uint16_t, const ElementMessageProcessor*>& specialCommands() {
    static const MaskedElemMessageProcessor masked;
    static const std::map<std::uint16_t, const ElementMessageProcessor*> table{
        {StructDeserializer::MaskedStateCommand, &masked},
        {StructDeserializer::IgnoredCommand, nullptr},
        {StructDeserializer::SkippedCommand, nullptr},
    };
    return table;
}

// Devices written by firmware that the catalogue knows under other names.
TypeVer applyTypeFixUps(const TypeVer& typeVer) {
    static const VersionType misnamedVersion(2, 13, 0);
    static const VersionType correctedVersion(2, 19, 0);
    constexpr int renamedType = 12002;
    constexpr int newNameOfRenamedType = 12105;
    if ((typeVer.getId() == 1003 || typeVer.getId() == 1004) && typeVer.getVersion() == misnamedVersion) {
        return TypeVer(typeVer.getId(), correctedVersion);
    }
    if (typeVer.getId() == renamedType && DeviceInfoManager::getReference().getDeviceInfo(typeVer) == nullptr) {
        return TypeVer(newNameOfRenamedType, typeVer.getVersion());
    }
    return typeVer;
}

InvalidAddressException addressDoesNotMatchContainer(const AddressType& address, std::int32_t line,
                                                     const char16_t* throwPoint) {
    InvalidAddressException failure(address, loadStringFromResourceId(AddressDoesNotMatchContainerText));
    failure.markThrowPoint(throwPoint, line);
    return failure;
}

}  // namespace

StructDeserializer::StructDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo,
                                       std::unique_ptr<PacketFramer> framer, const FireSystemElement* context)
    : m_in(in), m_pFramer(std::move(framer)), m_pModelInfo(modelInfo), m_pContext(context), m_version(version) {}

StructDeserializer::~StructDeserializer() = default;

std::unique_ptr<FireSystemElement> StructDeserializer::deserialize() {
    while (m_in.getSize() > 0) {
        const std::int32_t before = m_in.getSize();
        FireSystemElement* element = nullptr;
        try {
            element = createElement();
        } catch (const UnexpectedDeviceException& failure) {
            m_errorLog.addReadError(failure.getAddress(), failure.getMessageAsString());
        } catch (const DeviceDeserializationException& failure) {
            classify(failure);
        } catch (const BaseException& failure) {
            m_errorLog.addReadError(AddressType(), failure.getMessageAsString());
        }
        if (element != nullptr) {
            try {
                performSpecialProcessing(*element);
            } catch (const BaseException& failure) {
                m_errorLog.addReadError(element->getAddress(), failure.getMessageAsString());
            }
        }
        if (m_in.getSize() >= before) {
            // Nothing could be taken from the stream (a stub too short for a frame): the rest
            // cannot be read, and trying again would never end.
            m_in.clear();
        }
    }
    addChildrenToContainer();
    m_pContainer = nullptr;
    return std::move(m_pRoot);
}

FireSystemElement* StructDeserializer::createElement() {
    TypeVer typeVer;
    AddressType address;
    getTypeAndAddress(typeVer, address);
    typeVer = applyTypeFixUps(typeVer);
    FireSystemElement* element =
        m_pContainer != nullptr ? createChildDevice(typeVer, address) : createRootDevice(typeVer, address);
    if (element == nullptr) {
        VAssertDoAssertion(u"StructDeserializer::createElement", __LINE__, "pElem != NULL");
    }
    return element;
}

const ElementClassInfo* StructDeserializer::findClosestTypeInfo(const TypeVer& typeVer) const {
    const VersionType anyVersion;
    const ElementClassInfo* latest = DeviceInfoManager::getReference().getDeviceInfo(typeVer.getId(), &anyVersion);
    if (latest == nullptr) {
        return nullptr;
    }
    const auto* closest = dynamic_cast<const ElementClassInfo*>(latest->getInfoForClosestVersion(typeVer.getVersion()));
    if (closest == nullptr) {
        VAssertDoAssertion(u"StructDeserializer::getTypeInfo", __LINE__, "pInfo != NULL");
    }
    return closest;
}

const ElementClassInfo* StructDeserializer::findTypeInfo(const TypeVer& typeVer) const {
    const ElementClassInfo* info = DeviceInfoManager::getReference().getDeviceInfo(typeVer);
    return info != nullptr || !forceLoad() ? info : findClosestTypeInfo(typeVer);
}

const ElementClassInfo* StructDeserializer::getTypeInfo(const TypeVer& typeVer, const AddressType& address) {
    const ElementClassInfo* info = DeviceInfoManager::getReference().getDeviceInfo(typeVer);
    if (info != nullptr || !forceLoad()) {
        return info;
    }
    info = findClosestTypeInfo(typeVer);
    if (info == nullptr) {
        return nullptr;
    }
    // Loaded with another version of its class.
    if (typeVer.getVersion() > info->getEndVersion()) {
        m_errorLog.addUpgradeDevice(typeVer, address);
    } else {
        m_errorLog.addOldDevice(typeVer, address);
    }
    return info;
}

void StructDeserializer::updateRoot(const TypeVer& /*typeVer*/, const AddressType& /*address*/) {}

FireSystemElement* StructDeserializer::createRootDevice(const TypeVer& typeVer, const AddressType& address) {
    if (m_pRoot == nullptr) {
        updateRoot(typeVer, address);
    }
    const ElementClassInfo* info = getTypeInfo(typeVer, address);
    std::unique_ptr<FireSystemElement> element = info != nullptr ? info->createElement() : nullptr;
    if (element == nullptr) {
        throw markThrowPoint(DeviceDeserializationException(typeVer, address), ThrowPoint, 356);
    }
    setupNode(*element, m_pContext);
    element->setAddress(address.isEmpty() ? info->getRootAddress() : address);
    if (m_pRoot != nullptr) {
        throw markThrowPoint(UnexpectedDeviceException(*element), ThrowPoint, 388);
    }
    m_pRoot = std::move(element);
    m_pContainer = m_pRoot.get();
    return m_pRoot.get();
}

FireSystemElement* StructDeserializer::createChildDevice(const TypeVer& typeVer, AddressType address) {
    const ElementClassInfo* info = getTypeInfo(typeVer, address);
    if (info == nullptr) {
        throw markThrowPoint(DeviceDeserializationException(typeVer, address), ThrowPoint, 405);
    }
    const AddressType& rootAddress = m_pRoot->getAddress();
    if (!rootAddress.hasSiteAddress() && address.getMaxLevel() < rootAddress.getMinLevel()) {
        // An address written relative to its network: it lies below this root.
        address.replaceContainerAddress(rootAddress);
    }
    updateContainer(address, *info);
    if (m_pContainer == nullptr) {
        throw markThrowPoint(DeviceDeserializationException(typeVer, address), ThrowPoint, __LINE__);
    }
    if (info->isMandatoryChild()) {
        // Made with its parent; its block only fills it in.
        FireSystemElement* existing = m_pContainer->getElement(address);
        if (existing == nullptr) {
            throw markThrowPoint(DeviceDeserializationException(typeVer, address), ThrowPoint, 453);
        }
        return existing;
    }
    std::unique_ptr<FireSystemElement> element = info->createElement();
    if (element == nullptr) {
        throw markThrowPoint(DeviceDeserializationException(typeVer, address), ThrowPoint, 421);
    }
    setupChild(*element);
    element->setAddress(address);
    m_pendingChildren.push_back(std::move(element));
    return m_pendingChildren.back().get();
}

void StructDeserializer::setupChild(FireSystemElement& child) {
    if (m_pContext == nullptr) {
        setupNode(child, m_pContainer);
        return;
    }
    // The new tree hangs below the context while the child is set up, so that set-up sees
    // the whole site; the link is partial and changes nothing in the context.
    TreeNode::Owned previous = m_pRoot->setParent(const_cast<FireSystemElement&>(*m_pContext));
    try {
        setupNode(child, m_pContainer);
    } catch (...) {
        TreeNode::Owned unlinked = m_pRoot->clearParent();
        throw;
    }
    TreeNode::Owned unlinked = m_pRoot->clearParent();
}

void StructDeserializer::updateContainer(AddressType& address, const ElementClassInfo& info) {
    if (m_pRoot->getClassInfo().hasShadowDevices() && info.isShadowDevice()) {
        return;  // shadow devices go to their shadow parent, whatever the container
    }
    if (address.isEmpty()) {
        VAssertDoAssertion(u"StructDeserializer::updateContainer", __LINE__, "!addr.isEmpty()");
    }
    if (m_pContainer == nullptr) {
        VAssertDoAssertion(u"StructDeserializer::updateContainer", __LINE__, "m_pContainer != NULL");
        return;
    }
    const int level = address.getMinLevel();
    if (level + 1 == m_pContainer->getAddress().getMinLevel() && info.isValidContainer(m_pContainer->getClassInfo())) {
        return;
    }
    addChildrenToContainer();
    if (level == AddressType::NetworkAddressField) {
        m_pContainer = m_pRoot.get();
        return;
    }
    const int highest = std::min(level + 2, static_cast<int>(AddressType::NetworkAddressField));
    for (int containerLevel = level + 1; containerLevel <= highest; ++containerLevel) {
        FireSystemElement* candidate = m_pContainer->getElement(address.getAddressToLevel(containerLevel));
        if (candidate != nullptr && info.isValidContainer(candidate->getClassInfo())) {
            m_pContainer = candidate;
            return;
        }
    }
    throw addressDoesNotMatchContainer(address, 511, ThrowPoint);
}

void StructDeserializer::addChildrenToContainer() {
    if (m_pendingChildren.empty()) {
        return;
    }
    std::vector<std::unique_ptr<FireSystemElement>> pending = std::move(m_pendingChildren);
    m_pendingChildren.clear();
    FireSystemElement* shadowParent =
        m_pRoot != nullptr && m_pRoot->getClassInfo().hasShadowDevices() ? m_pRoot.get() : nullptr;
    std::vector<std::unique_ptr<FireSystemElement>> children;
    std::vector<AddressType> addresses;
    for (auto& child : pending) {
        FireSystemElement* const added = child.get();
        const ElementClassInfo& info = added->getClassInfo();
        if (info.isShadowDevice() && shadowParent != nullptr) {
            const AddressType address = added->getAddress();
            shadowParent->addChild(address, std::move(child));
        } else {
            addresses.push_back(added->getAddress());
            children.push_back(std::move(child));
        }
        if (info.hasShadowDevices()) {
            shadowParent = added;
        }
    }
    if (m_pContainer == nullptr) {
        VAssertDoAssertion(u"StructDeserializer::addChildrenToContainer", __LINE__, "m_pContainer != NULL");
        return;
    }
    std::vector<AddressType> refused;
    for (const auto& child : children) {
        refused.push_back(child->getAddress());
    }
    if (!m_pContainer->addChildren(std::move(children), addresses)) {
        // Devices their container does not take would otherwise vanish without a word.
        for (const AddressType& address : refused) {
            m_errorLog.addReadError(address, loadStringFromResourceId(AddressDoesNotMatchContainerText));
        }
    }
}

FireSystemElement* StructDeserializer::getLastChild() const {
    return m_pendingChildren.empty() ? nullptr : m_pendingChildren.back().get();
}

void StructDeserializer::setupNode(FireSystemElement& node, const FireSystemElement* parent) const {
    const ElementModelInfo& model =
        m_pModelInfo != nullptr ? *m_pModelInfo : DefaultElementModelInfo::getReference();
    model.setupNode(node, parent);
}

void StructDeserializer::classify(const DeviceDeserializationException& failure) {
    DeviceInfoManager& catalogue = DeviceInfoManager::getReference();
    const TypeVer& typeVer = failure.getTypeVer();
    const VersionType& version = typeVer.getVersion();
    const VersionType anyVersion;
    const ElementClassInfo* info = nullptr;
    if (!version.isEmpty()) {
        info = catalogue.getDeviceInfo(typeVer.getId(), &anyVersion);
    }
    if (info == nullptr) {
        info = catalogue.getFilteredDeviceInfo(typeVer.getId(), &version);
    }
    if (info == nullptr && !version.isEmpty()) {
        info = catalogue.getFilteredDeviceInfo(typeVer.getId(), &anyVersion);
    }
    if (info != nullptr && (version.isEmpty() || info->contains(version))) {
        m_errorLog.addUnapprovedDevice(*info);
    } else {
        m_errorLog.addUpgradeDevice(typeVer, failure.getAddress());
    }
}

void StructDeserializer::performSpecialProcessing(FireSystemElement& element) {
    RecvStream& deviceStream = getDeviceStream();
    if (ParamObject* attached = element.getAttachedData()) {
        attached->deserialize(deviceStream, m_version, m_pFramer.get());
    }
    readSpecialPackets(element, deviceStream);
    element.deserialize(deviceStream, m_version, m_pFramer.get());
}

void StructDeserializer::readSpecialPackets(FireSystemElement& element, RecvStream& deviceStream) {
    const auto& table = specialCommands();
    for (;;) {
        const auto special = table.find(static_cast<std::uint16_t>(m_pFramer->getNextCmd(deviceStream)));
        if (special == table.end()) {
            return;
        }
        RecvStream& packet = m_pFramer->provideRecvStream();
        if (m_pFramer->removeFrame(packet, deviceStream) == nullptr) {
            return;  // a damaged packet: the element's messages are read from what follows
        }
        if (special->second != nullptr) {
            special->second->process(element, packet);
        }
    }
}
