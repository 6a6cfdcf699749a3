#pragma once

class XMLNode;

namespace orv::fuzz {

// Whether two XML trees hold the same elements: names, values, attributes and children in
// order, compared without recursion (a document may nest up to the parser's depth limit).
// A child that is not an element stops the process (fuzzFailure).
bool sameXMLTree(const XMLNode& first, const XMLNode& second);

// The index-th child of an element, which must be an element (else fuzzFailure).
const XMLNode& childElement(const XMLNode& node, int index);

}  // namespace orv::fuzz
