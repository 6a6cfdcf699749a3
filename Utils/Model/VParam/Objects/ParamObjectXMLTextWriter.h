#pragma once

#include <string>
#include <vector>

class AbstractParam;
class XMLNode;

// Writes parameter objects and single parameters as XML text straight into one buffer:
// byte for byte what XMLWriter writes for the elements that the base
// ParamObjectXMLSerializer builds, without building them. An element per parameter (its
// node, attribute map and texts) costs many times the few dozen bytes it stands for, and
// large objects (settings trees, arrays of thousands of channels) are written often.
//
// Only the base writer's form is written: a derived serializer that filters or changes
// the elements (the settings writer does) keeps to the element tree and XMLWriter.
class ParamObjectXMLTextWriter {
public:
    ParamObjectXMLTextWriter() = delete;

    // Appends to `out` the document XMLWriter writes for `root` (its name, attributes, child
    // elements and text) after the elements of `topLevel` have been added to it as its last
    // children: "paramObject" for a parameter object, "param" with the parameter's own text
    // for a value parameter (as serializeParamObject and serializeVParamOnly make them).
    static void writeDocument(const XMLNode& root, const std::vector<const AbstractParam*>& topLevel, std::string& out,
                              bool header, bool indent);
};
