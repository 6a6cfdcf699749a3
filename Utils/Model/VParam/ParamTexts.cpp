#include "Utils/Model/VParam/ParamTexts.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

InternationalString loadParamText(std::int32_t number) {
    // Infos created at load time have no texts (number 0); they must not reach for the
    // language library before it exists.
    if (number == 0) {
        return {};
    }
    return loadStringFromResourceId(number);
}

std::optional<InternationalString> findParamText(std::int32_t number) {
    if (number == 0) {
        return std::nullopt;
    }
    return findStringResource(number);
}
