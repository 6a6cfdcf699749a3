#pragma once

#include "Utils/Model/Lists/TreeNode.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"

#include <memory>

class ElementClassInfo;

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

protected:
    explicit FireSystemElement(const ElementClassInfo& classInfo);
    // The class, the parameters and the address; no parent, children or listeners.
    FireSystemElement(const FireSystemElement& other);

private:
    AddressType m_address;
};
