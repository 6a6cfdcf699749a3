#pragma once

#include "Core/Model/Devices/Serialization/DeserializerErrorLog.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>
#include <memory>
#include <vector>

class DeviceDeserializationException;
class ElementClassInfo;
class ElementModelInfo;
class FireSystemElement;
class PacketFramer;
class RecvStream;

// Reads a stream of elements written by a structure serializer back into a new element
// tree: each element's class comes from the catalogue by the type and version that
// introduce it, each element is placed under the container its address names, and every
// device that cannot be loaded goes into the error log while reading goes on with the
// next one. Derived forms say how an element's type, address and packets are found.
//
// Elements made for a container stay pending until the container changes or the stream
// ends, and are then added to it in one go. One deserializer serves one stream once.
class StructDeserializer {
public:
    // Packets of fixed meaning that may come ahead of an element's parameter messages.
    static constexpr std::uint16_t MaskedStateCommand = 11850;
    static constexpr std::uint16_t IgnoredCommand = 11861;
    static constexpr std::uint16_t SkippedCommand = 11900;

    virtual ~StructDeserializer();
    StructDeserializer(const StructDeserializer&) = delete;
    StructDeserializer& operator=(const StructDeserializer&) = delete;

    // The new root (the caller owns it), or null when the stream held no loadable root.
    virtual std::unique_ptr<FireSystemElement> deserialize();

    const DeserializerErrorLog& getErrorLog() const { return m_errorLog; }
    RecvStream& getMainStream() const { return m_in; }
    // Shows the error log to the user; a non-zero string number gives its first line.
    void reportIncompatibleDevices(std::uint32_t stringId) const { m_errorLog.report(stringId); }
    // An existing element that stands as the root's parent while new elements are set up
    // (it is not changed).
    void setContext(const FireSystemElement* context) { m_pContext = context; }

protected:
    // A null model info: the default element model sets new elements up.
    StructDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo,
                       std::unique_ptr<PacketFramer> framer, const FireSystemElement* context = nullptr);

    // The stream that holds the current element's packets.
    virtual RecvStream& getDeviceStream() = 0;
    // Reads the next element's type, version and address.
    virtual void getTypeAndAddress(TypeVer& typeVer, AddressType& address) = 0;
    // Before the root is made from the type found at the given address.
    virtual void updateRoot(const TypeVer& typeVer, const AddressType& address);
    // Chooses the container of the next element (the address may be completed).
    virtual void updateContainer(AddressType& address, const ElementClassInfo& info);
    // Reads the element's attached data, its special packets and its parameter messages.
    virtual void performSpecialProcessing(FireSystemElement& element);
    // Whether a device of a version the catalogue lacks is loaded with the closest one.
    virtual bool forceLoad() const { return false; }

    FireSystemElement* getContainer() const { return m_pContainer; }
    void setContainer(FireSystemElement* container) { m_pContainer = container; }
    // The last pending child, or null.
    FireSystemElement* getLastChild() const;
    FireSystemElement* getRoot() const { return m_pRoot.get(); }
    PacketFramer& getFramer() const { return *m_pFramer; }
    DeserializerErrorLog& errorLog() { return m_errorLog; }
    // The class of the type; when forced loading finds only another version, the closest
    // one, and the device is recorded as an upgrade or an old device.
    const ElementClassInfo* getTypeInfo(const TypeVer& typeVer, const AddressType& address);
    // The class of exactly that type and version, or with forced loading of another
    // version of the type; records nothing.
    const ElementClassInfo* findTypeInfo(const TypeVer& typeVer) const;
    void addChildrenToContainer();
    void setupNode(FireSystemElement& node, const FireSystemElement* parent) const;

private:
    const ElementClassInfo* findClosestTypeInfo(const TypeVer& typeVer) const;
    FireSystemElement* createElement();
    FireSystemElement* createRootDevice(const TypeVer& typeVer, const AddressType& address);
    FireSystemElement* createChildDevice(const TypeVer& typeVer, AddressType address);
    void setupChild(FireSystemElement& child);
    void classify(const DeviceDeserializationException& failure);
    void readSpecialPackets(FireSystemElement& element, RecvStream& deviceStream);

    RecvStream& m_in;
    std::unique_ptr<PacketFramer> m_pFramer;
    FireSystemElement* m_pContainer = nullptr;
    std::vector<std::unique_ptr<FireSystemElement>> m_pendingChildren;
    const ElementModelInfo* m_pModelInfo;
    std::unique_ptr<FireSystemElement> m_pRoot;
    DeserializerErrorLog m_errorLog;
    const FireSystemElement* m_pContext;
    unsigned m_version;
};
