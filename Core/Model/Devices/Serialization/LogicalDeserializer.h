#pragma once

#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"
#include "Utils/Model/Base/InternationalString.h"

#include <map>

class LogicalNode;

// Reads a site tree written by the logical serializer: each logical frame names the
// abbreviation of the site its element belongs to, and the element goes below the
// logical node of that site, taking its site address.
class LogicalDeserializer : public LoaderDeserializer {
public:
    LogicalDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo);
    ~LogicalDeserializer() override;

    // The tree, with every logical node's site address reconciled with the site manager.
    std::unique_ptr<FireSystemElement> deserialize() override;

protected:
    void getTypeAndAddress(TypeVer& typeVer, AddressType& address) override;
    void updateContainer(AddressType& address, const ElementClassInfo& info) override;
    // Also registers a logical node under its abbreviation (a later one replaces it).
    void performSpecialProcessing(FireSystemElement& element) override;

private:
    InternationalString m_currentParentAbbrev;
    std::map<InternationalString, LogicalNode*> m_nodesByAbbrev;
};
