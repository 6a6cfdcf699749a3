#include "Core/Model/Devices/Serialization/LogicalDeserializer.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Core/Model/Devices/Serialization/DeserializationException.h"
#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/LogicalTreeIterator.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Objects/AddressException.h"

namespace {

constexpr const char16_t* ThrowPoint = u"Core\\Model\\Devices\\Serialization\\LogicalDeserializer";
constexpr std::int32_t AddressDoesNotMatchContainerText = 922;

// Network elements of these types on network 1 are written with their network number,
// which a site tree does not use.
bool dropsNetworkNumber(const TypeVer& typeVer, const AddressType& address) {
    const int type = typeVer.getId();
    return (type == 32001 || type == 32002 || type == 32003) && address.getNetworkAddress() == 1;
}

}  // namespace

LogicalDeserializer::LogicalDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo)
    : LoaderDeserializer(in, version, modelInfo, std::make_unique<LogicalFrameBuilder>()) {}

LogicalDeserializer::~LogicalDeserializer() = default;

void LogicalDeserializer::getTypeAndAddress(TypeVer& typeVer, AddressType& address) {
    const std::unique_ptr<DeviceFrameHeader> header = deserializeFrameHeader();
    const auto* logical = dynamic_cast<const LogicalFrameHeader*>(header.get());
    if (logical == nullptr) {
        VAssertDoAssertion(u"LogicalDeserializer::getTypeAndAddress", __LINE__, "pLogicalHdr != NULL");
        throw markThrowPoint(DeserializationException(), ThrowPoint, __LINE__);
    }
    typeVer = logical->getDeviceTypeAndVersion();
    address = logical->getAddress();
    m_currentParentAbbrev = logical->getParentSiteAbbrev();
    if (dropsNetworkNumber(typeVer, address)) {
        address.setSubAddress(AddressType::NetworkAddressField, 0);
    }
}

void LogicalDeserializer::updateContainer(AddressType& address, const ElementClassInfo& info) {
    if (m_currentParentAbbrev.empty()) {
        if (getContainer() != nullptr && !address.hasSiteAddress()) {
            address.setSiteAddress(getContainer()->getAddress().getSiteAddress());
        }
        StructDeserializer::updateContainer(address, info);
        return;
    }
    const auto* current = dynamic_cast<const LogicalNode*>(getContainer());
    if (current == nullptr || current->getSiteAbbrev() != m_currentParentAbbrev) {
        addChildrenToContainer();
        const auto found = m_nodesByAbbrev.find(m_currentParentAbbrev);
        if (found == m_nodesByAbbrev.end() || found->second == nullptr) {
            InvalidAddressException failure(address, loadStringFromResourceId(AddressDoesNotMatchContainerText));
            throw markThrowPoint(failure, ThrowPoint, 81);
        }
        setContainer(found->second);
    }
    address.setSiteAddress(getContainer()->getAddress().getSiteAddress());
}

void LogicalDeserializer::performSpecialProcessing(FireSystemElement& element) {
    StructDeserializer::performSpecialProcessing(element);
    if (auto* node = dynamic_cast<LogicalNode*>(&element)) {
        m_nodesByAbbrev[node->getSiteAbbrev()] = node;
    }
}

std::unique_ptr<FireSystemElement> LogicalDeserializer::deserialize() {
    std::unique_ptr<FireSystemElement> root = StructDeserializer::deserialize();
    m_nodesByAbbrev.clear();
    if (root == nullptr) {
        return root;
    }
    LogicalTreeIterator walk(*root, false);
    while (walk.hasMore()) {
        if (auto* node = dynamic_cast<LogicalNode*>(walk.getNext())) {
            node->synchronizeSiteAddress();
        }
    }
    return root;
}
