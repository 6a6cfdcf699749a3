#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/TypeIdentifier.h"
#include "Utils/Model/VParam/VDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AbstractParam;
class AbstractParamInfo;
using AbstractParamInfoList = std::vector<const AbstractParamInfo*>;

// The description common to single values (VParamInfo) and whole classes (class schemas):
// a descriptor with an id, attribute flags, the parameters it creates and a readable
// schema dump. Descriptions compare and order by their unsigned id.
class AbstractParamInfo : public VDescriptor, public TypeNameHolder {
public:
    ~AbstractParamInfo() override = default;

    virtual std::uint16_t getId() const = 0;
    // The child descriptions, or null for a single value.
    virtual const AbstractParamInfoList* getParamList() const = 0;
    virtual std::size_t getParamCount() const = 0;
    // A new parameter (or parameter object) of this description, owned by the caller.
    virtual std::unique_ptr<AbstractParam> createAbsParam() const = 0;

    virtual bool isConfig() const { return false; }
    virtual bool isStatus() const { return false; }
    virtual bool isReadOnly() const { return false; }
    virtual bool isIdentification() const { return false; }
    virtual bool isClassLevel() const { return false; }
    virtual bool isInitEmpty() const { return false; }
    virtual bool isBitmap() const { return false; }
    virtual bool isCapability() const { return false; }
    virtual bool isHidden() const { return false; }

    // The readable schema dump: mode -1 the type word, -2 the start-tag attribute text,
    // 0 and up the body indented by (mode & ~128) tabs, wrapped in a "Param" element when
    // bit 128 is set.
    virtual InternationalString serializeToXML(int mode) const = 0;

    bool operator==(const AbstractParamInfo& other) const { return getId() == other.getId(); }
    bool operator<(const AbstractParamInfo& other) const { return getId() < other.getId(); }
    bool operator>(const AbstractParamInfo& other) const { return other < *this; }
    bool operator<=(const AbstractParamInfo& other) const { return !(other < *this); }
    bool operator>=(const AbstractParamInfo& other) const { return !(*this < other); }

protected:
    explicit AbstractParamInfo(const char* typeName) : TypeNameHolder(typeName) {}
    // Copies the type name only.
    AbstractParamInfo(const AbstractParamInfo& other) : VDescriptor(other), TypeNameHolder(other) {}
    AbstractParamInfo& operator=(const AbstractParamInfo& other) {
        TypeNameHolder::operator=(other);
        return *this;
    }
};
