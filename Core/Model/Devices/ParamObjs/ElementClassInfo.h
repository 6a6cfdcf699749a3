#pragma once

#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"

#include <memory>

class FireSystemElement;

// The class schema of one kind of element in the site tree (a network, a loop, a
// detector, a logical node): its parameters, and the element that an object of the kind
// is. Every element points at the class info of its kind. The catalogue's containment,
// command and serialisation rules build on this base.
class ElementClassInfo : public ObjectClassInfo {
public:
    // A new element of the class, with no parent and no children, owned by the caller.
    virtual std::unique_ptr<FireSystemElement> createElement() const = 0;
    // The element that createElement makes: an element is the parameter object of its class.
    std::unique_ptr<ParamObject> createParamObject() const override;
    // Whether the key names a parameter that earlier versions of the class had and this
    // one dropped: stored data may still hold it, and a reader passes it over silently.
    virtual bool isDeprecatedParam(const VParamKey& key) const;

protected:
    using ObjectClassInfo::ObjectClassInfo;
};
