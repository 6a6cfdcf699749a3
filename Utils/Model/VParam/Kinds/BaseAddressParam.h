#pragma once

#include <cstdint>

#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

class AddressType;

// The description shared by the parameters that hold an element address; the address
// parameters of the element model derive their own descriptions from it.
class BaseAddressParamInfo : public VParamInfo {
public:
    void accept(VParamInfoVisitor& visitor) const override;
    // Type word "BaseAddressParamInfo" with no body of its own; derived descriptions add
    // theirs on top of it.
    InternationalString serializeToXML(int mode) const override;

protected:
    BaseAddressParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                         const char16_t* serializationName, bool isStatus, bool isReadOnly)
        : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}
    BaseAddressParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                         const char16_t* serializationName, std::uint32_t attributes)
        : VParamInfo(typeName, id, nameId, descriptionId, serializationName, attributes) {}
    BaseAddressParamInfo(const BaseAddressParamInfo&) = default;
};

// The abstract base of the parameters that hold an element address; the element model's
// address parameters supply the value, its text, comparison and emptiness.
class BaseAddressParam : public VParam {
public:
    int getMaxFieldLength() const override { return 16; }
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    virtual void setBaseAddr(const AddressType& address) = 0;
    virtual void setBaseLevel(int level) = 0;
    virtual AddressType getAddress() const = 0;
    virtual void setAddress(const AddressType& address) = 0;

protected:
    explicit BaseAddressParam(const BaseAddressParamInfo& info) : VParam(info) {}
    BaseAddressParam(const BaseAddressParam& other) = default;
    BaseAddressParam& operator=(const BaseAddressParam& other) {
        VParam::operator=(other);
        return *this;
    }
};
