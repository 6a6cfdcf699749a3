#pragma once

#include <memory>

class AbstractParam;
class ObjectClassInfo;
class ParamObject;
class VParam;
class XMLNode;

// Writes parameter objects (with the objects and arrays nested in them) and single
// parameters as "paramObject" and "param" elements. The caller adds the elements to a
// document and writes it. Derived writers may filter or change what is written.
//
// An object's children follow its parameter list, which is in ascending id; an array has
// no element of its own: its elements stand in its holder's element, in array order.
class ParamObjectXMLSerializer {
public:
    ParamObjectXMLSerializer() = default;
    ParamObjectXMLSerializer(const ParamObjectXMLSerializer&) = default;
    ParamObjectXMLSerializer& operator=(const ParamObjectXMLSerializer&) = default;
    virtual ~ParamObjectXMLSerializer() = default;

    // A new "paramObject" element with every saved parameter of the object.
    virtual std::unique_ptr<XMLNode> serializeParamObject(const ParamObject& object) const;
    // A new "param" element holding the parameter's own text, whatever its flags.
    virtual std::unique_ptr<XMLNode> serializeVParamOnly(const VParam& param) const;

    static const char16_t* getIdString() { return u"id"; }
    static const char16_t* getNameString() { return u"name"; }
    static const char16_t* getParamObjectString() { return u"paramObject"; }
    static const char16_t* getParamString() { return u"param"; }
    static const char16_t* getValueString() { return u"value"; }

protected:
    // A new "param" element for a parameter of an object of that class, or null when the
    // parameter is not saved (status and read-only parameters).
    virtual std::unique_ptr<XMLNode> serializeVParam(const VParam& param, const ObjectClassInfo& classInfo) const;

private:
    void appendParameter(XMLNode& element, const AbstractParam& param, const ObjectClassInfo& classInfo) const;
};
