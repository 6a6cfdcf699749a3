#pragma once

#include "Utils/Model/Lists/DepthFirstTreeIterator.h"

#include <cstdint>
#include <memory>

class FireSystemElement;
class PacketFramer;
class SendStream;

// Writes a tree of elements to a byte stream, element by element in depth-first order,
// each element as the packet frames of its attached data and its parameter messages.
// Derived forms decide where each element's packets are collected and what frames them.
//
// One serializer serves one stream once; it may be driven in chunks (serializeNextPacket).
class StructSerializer {
public:
    // The command of the masked-state packet written ahead of an element's messages.
    static constexpr std::uint16_t MaskedStateCommand = 11850;

    virtual ~StructSerializer();
    StructSerializer(const StructSerializer&) = delete;
    StructSerializer& operator=(const StructSerializer&) = delete;

    // The whole tree.
    void serialize() { serializeNextPacket(-1); }
    // Writes elements until the main stream holds at least maxSize bytes (after the element
    // that reached it) or the tree is done; maxSize <= 0 writes everything. The next call
    // goes on with the next element. True while elements remain.
    bool serializeNextPacket(int maxSize);
    // Takes the iterator (null: a new depth-first walk from the root).
    void setTreeIterator(std::unique_ptr<DepthFirstTreeIterator> iterator);
    // Leaves every element's attached data out.
    void ignoreAttachedData() { m_serializeAttachedData = false; }

protected:
    // Null iterator: a depth-first walk from the root.
    StructSerializer(SendStream& out, const FireSystemElement& root, std::unique_ptr<PacketFramer> framer,
                     std::unique_ptr<DepthFirstTreeIterator> iterator);

    // The stream into which the element's packets go from now on.
    virtual SendStream& prepareAndGetDeviceStream(const FireSystemElement& element) = 0;
    virtual SendStream& getDeviceStream() { return m_out; }
    // After the element's packets are written.
    virtual void closeDeviceStream() {}
    // Whether masked elements are written, with their masked-state packet.
    virtual bool processMaskedNodes() const { return true; }
    virtual bool canSerializeDevice(const FireSystemElement& element) const;
    // The masked-state packet (when masked elements are written), then the parameter packets.
    virtual void serializeElement(SendStream& stream, const FireSystemElement& element);

    SendStream& getMainStream() const { return m_out; }
    PacketFramer& getFramer() const { return *m_pFramer; }
    const FireSystemElement& getRoot() const { return m_root; }

private:
    void serializeDevice(const FireSystemElement& element);
    void writeMaskedState(SendStream& stream, const FireSystemElement& element);

    SendStream& m_out;
    std::unique_ptr<PacketFramer> m_pFramer;
    std::unique_ptr<DepthFirstTreeIterator> m_pIterator;
    bool m_serializeAttachedData = true;
    const FireSystemElement& m_root;
};
