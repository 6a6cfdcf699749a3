#pragma once

#include "Utils/Model/VParam/AbstractParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class AbstractParam;
class ObjectClassInfo;
class ParamObject;

// Reads the "paramObject" and "param" elements at the top level of a document (walk the
// root's children with it): for each element whose "name" is one of the expected
// descriptions it creates an object or parameter, fills it and keeps it for the caller.
//
// The reader owns what it created until the caller takes it with takeObjects; whatever is
// not taken goes with the reader. A document cannot make the reader exceed an array's
// maximum size: elements beyond it are logged and skipped.
class ParamObjectXMLDeserializer : public XMLNodeVisitor {
public:
    // The descriptions that may stand at top level (a later one wins a shared name).
    explicit ParamObjectXMLDeserializer(const AbstractParamInfoList& expectedInfos);
    ~ParamObjectXMLDeserializer() override;
    ParamObjectXMLDeserializer(const ParamObjectXMLDeserializer&) = delete;
    ParamObjectXMLDeserializer& operator=(const ParamObjectXMLDeserializer&) = delete;

    // True when the element gave an object or parameter.
    bool visitNode(XMLNode& node) override;

    // What was read for the description, in document order (still owned by the reader);
    // an unexpected description is reported and gives nothing.
    std::vector<AbstractParam*> getObjects(const AbstractParamInfo& info) const;
    std::vector<ParamObject*> getParamObjects(const ObjectClassInfo& classInfo) const;
    // Hands what was read for the description to the caller.
    std::vector<std::unique_ptr<AbstractParam>> takeObjects(const AbstractParamInfo& info);

private:
    using ChildNames = std::unordered_map<std::u16string_view, const AbstractParamInfo*>;

    void fillObject(ParamObject& object, const XMLNode& element);
    const ChildNames& childNamesOf(const ObjectClassInfo& classInfo);

    std::unordered_map<std::u16string_view, const AbstractParamInfo*> m_nameTable;
    std::map<const AbstractParamInfo*, std::vector<std::unique_ptr<AbstractParam>>> m_results;
    // The children of each class by serialization name, made once per class and walk.
    std::unordered_map<const ObjectClassInfo*, ChildNames> m_childNames;
};
