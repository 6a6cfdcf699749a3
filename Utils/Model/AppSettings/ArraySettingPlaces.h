#pragma once

#include <cstddef>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

class ParamObject;
class XMLNode;

// Where the elements of one array setting stand in a settings file: an array has no element
// of its own, each of its elements is stored under the element's name directly inside the
// group that holds the array.
struct ArraySettingPlace {
    // The names of the groups from the file's root down to the group holding the array
    // (empty for an array in the root itself).
    std::vector<InternationalString> groupNames;
    InternationalString elementName;
};

// The places of the arrays the settings tree holds, in its groups (arrays inside the
// elements of another array move with those elements). Arrays whose elements are never
// written (status or read-only) are left out: a save cannot give them back.
std::vector<ArraySettingPlace> findArraySettingPlaces(const ParamObject& root);

// Takes the elements stored at the place out of a settings file's tree, in every group of
// that name; true when one was taken out.
bool removeArraySettingElements(XMLNode& fileRoot, const ArraySettingPlace& place);
