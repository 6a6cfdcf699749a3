#pragma once

#include "Core/Model/Devices/ParamObjs/ClonedOnCopy.h"
#include "Core/Model/Devices/ParamObjs/DeviceOpMode.h"
#include "Core/Model/Devices/ParamObjs/ElementState.h"
#include "Utils/Model/Lists/TreeNode.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/IdAndIndex.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"

#include <memory>
#include <utility>
#include <vector>

class ElementClassInfo;
class PacketFramer;

// A node of the element tree that the whole system works on: the root of a site or
// network, a loop, a logical node, a device or one of its sub-devices. An element is at
// once a tree node, whose children are the elements below it, and a parameter object
// whose schema is the element's class info; it knows its address in the site.
//
// Children are kept in ascending address order, whatever order they are added in, so a
// walk of the tree visits a loop's devices by address; an element whose address changes
// moves to its new place among its siblings.
//
// The class is abstract: each kind of element says how it copies itself (clone).
class FireSystemElement : public TreeNode, public ParamObject {
public:
    ~FireSystemElement() override;
    FireSystemElement& operator=(const FireSystemElement&) = delete;

    // TreeNode
    // A copy of the element alone (clone).
    Owned cloneNode() const override;
    // The shared inserter that keeps children in address order.
    const TreeInserter& getInserter() const override;
    // The class info.
    const VDescriptor* getDescriptor() const override;

    // ParamObject
    std::unique_ptr<ParamObject> cloneObj() const override;

    // A copy of the element with its parameters and address, without parent or children,
    // owned by the caller.
    virtual std::unique_ptr<FireSystemElement> clone() const = 0;

    const ElementClassInfo& getClassInfo() const;

    const AddressType& getAddress() const { return m_address; }
    // Moves the element among its siblings when its place in their order changes.
    virtual void setAddress(const AddressType& address);

    // The parent in the tree as an element, or null for a root (or a parent that is not
    // an element).
    FireSystemElement* getParentDevice() const;
    // The operating mode that decides which commands the element accepts; the normal mode
    // (every command) unless the element's kind keeps a mode of its own.
    virtual const DeviceOpMode& getOpMode() const { return DeviceOpMode::getNormalMode(); }
    // How messages name the element: its address (from the group level down; one level
    // less when that is the root's own level) and a space, for an element that stands in a
    // tree or in a site, then its class name (body in FireSystemElementText.cpp).
    InternationalString getAddrAndType() const;

    // State and tree (bodies in FireSystemElementTree.cpp).
    using TreeNode::addChild;
    using TreeNode::addChildren;
    // The state object, or null until the element's model gave it one.
    ElementState* getState() const { return m_pState.get(); }
    // The element owns the state from then on; a previous state is deleted.
    void setState(std::unique_ptr<ElementState> state);
    // Each true while there is no state, else the state's answer.
    bool mayBeSerialized() const;
    bool isDirty() const;
    void clearDirty();
    // The element's associated data, or null; owned by the element.
    ParamObject* getAttachedData() const { return m_pAttachedData.get(); }
    void setAttachedData(std::unique_ptr<ParamObject> data);
    std::unique_ptr<ParamObject> releaseAttachedData();
    virtual bool isLogicalNode() const { return false; }
    // Whether the system opens connections to this element itself (a device family's
    // networks and standalone devices say so).
    virtual bool doesSupportConnection() const { return false; }
    // Whether the element shows its parent device's serial number as its own: a part that
    // its container makes with itself (a mandatory child) has no number of its own.
    virtual bool displayParentsSerialNumber() const;
    // The element at that address anywhere in the tree, searched from this element: a
    // relative address (whose highest level lies inside this element's levels) is first
    // completed from this element's address. Null for an empty or unknown address.
    virtual FireSystemElement* getElement(const AddressType& address) const;
    // The child at exactly that address, or null.
    FireSystemElement* findChild(const AddressType& address) const;
    // Gives each element its address and adds them as children (the lists must be as long
    // as each other); false, adding nothing, when this element's class does not take one
    // of their classes as child or the tree refuses them.
    bool addChild(const AddressType& address, std::unique_ptr<FireSystemElement> child);
    virtual bool addChildren(std::vector<std::unique_ptr<FireSystemElement>> children,
                             const std::vector<AddressType>& addresses);
    // After loading: below a masked element every offline child is masked too.
    virtual void deserializeLinks(bool flag);

    // Message serialisation (bodies in FireSystemElementSerialization.cpp).
    // A message that could not be read: its id, or -1 when the stream itself failed, and
    // the failure's text (empty when the message merely ran short).
    using DeserializationError = std::pair<int, InternationalString>;
    using DeserializationErrors = std::vector<DeserializationError>;

    // False, writing nothing, for an element that may not be written out. A class that
    // uses the object serializer is written by it; any other as its messages, each framed
    // when a framer is given. True when anything was written.
    bool serialize(SendStream& stream, PacketFramer* framer, bool flag) const override;
    // Reads what serialize wrote; messages that could not be read end in one
    // DeviceDeserializationException naming the first of them.
    void deserialize(RecvStream& stream, unsigned version, PacketFramer* framer) override;

    // Each referenced message, built by the packer of its id, framed when a framer is given.
    static void serializeParamObjectUsingMsg(const ParamObject& object, const std::vector<IdAndIndex>& references,
                                             SendStream& stream, PacketFramer* framer);
    // One framed message per reference into the object, collecting what could not be
    // read; a missing frame or a message without packer ends the reading.
    static void deserializeParamObjectUsingMsg(ParamObject& object, const std::vector<IdAndIndex>& references,
                                               RecvStream& stream, PacketFramer* framer,
                                               DeserializationErrors& errors);

protected:
    explicit FireSystemElement(const ElementClassInfo& classInfo);
    // The class, the parameters, the address and clones of the state and the attached data;
    // no parent, children or listeners.
    FireSystemElement(const FireSystemElement& other);

    bool serializeUsingMsg(const std::vector<IdAndIndex>& references, SendStream& stream,
                           PacketFramer* framer) const;
    void deserializeUsingMsg(const std::vector<IdAndIndex>& references, RecvStream& stream, PacketFramer* framer);
    // Raises DeviceDeserializationException for the first error that counts, after
    // dropping messages that merely ran short where the class does not report that.
    void reportDeserializationErrors(const DeserializationErrors& errors) const;

private:
    AddressType m_address;
    ClonedOnCopy<ElementState, &ElementState::clone> m_pState;
    ClonedOnCopy<ParamObject, &ParamObject::cloneObj> m_pAttachedData;
};
