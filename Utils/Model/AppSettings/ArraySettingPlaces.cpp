#include "Utils/Model/AppSettings/ArraySettingPlaces.h"

#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/XML/XMLNode.h"

namespace {

void collectPlaces(const ParamObject& group, std::vector<InternationalString>& groupNames,
                   std::vector<ArraySettingPlace>& places) {
    const AbstractParamList* params = group.getParamList();
    if (params == nullptr) {
        return;
    }
    for (const AbstractParam* param : *params) {
        if (const auto* array = dynamic_cast<const ArrayParam*>(param)) {
            const AbstractParamInfo& element = array->getArrayParamInfo().getDefaultParamInfo();
            if (!element.isStatus() && !element.isReadOnly()) {
                places.push_back({groupNames, element.getSerializationName()});
            }
        } else if (const auto* nested = dynamic_cast<const ParamObject*>(param)) {
            groupNames.emplace_back(nested->getObjClassInfo().getSerializationName());
            collectPlaces(*nested, groupNames, places);
            groupNames.pop_back();
        }
    }
}

// Groups are matched by name, as the files are merged: a file naming a group twice holds
// the array's elements in either.
bool removeBelow(XMLNode& node, const ArraySettingPlace& place, std::size_t depth) {
    const bool atArrayGroup = depth == place.groupNames.size();
    bool removed = false;
    for (int i = node.getChildCount() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<XMLNode*>(node.getChildAt(i));
        const char16_t* name =
            child != nullptr ? child->getAttribute(ParamObjectXMLSerializer::getNameString()) : nullptr;
        if (name == nullptr) {
            continue;
        }
        if (atArrayGroup) {
            if (place.elementName == name) {
                node.removeChildAt(i);
                removed = true;
            }
        } else if (place.groupNames[depth] == name) {
            removed = removeBelow(*child, place, depth + 1) || removed;
        }
    }
    return removed;
}

}  // namespace

std::vector<ArraySettingPlace> findArraySettingPlaces(const ParamObject& root) {
    std::vector<ArraySettingPlace> places;
    std::vector<InternationalString> groupNames;
    collectPlaces(root, groupNames, places);
    return places;
}

bool removeArraySettingElements(XMLNode& fileRoot, const ArraySettingPlace& place) {
    return removeBelow(fileRoot, place, 0);
}
