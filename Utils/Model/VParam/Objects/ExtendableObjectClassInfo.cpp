#include "Utils/Model/VParam/Objects/ExtendableObjectClassInfo.h"

void ExtendableObjectClassInfo::extendParameter(OwnedInfo info) {
    clearLookupList();
    appendParameter(std::move(info));
}

void ExtendableObjectClassInfo::extendParameters(OwnedInfoList infos) {
    clearLookupList();
    appendParameters(std::move(infos));
}

void ExtendableObjectClassInfo::removeAddedParameter(std::uint16_t id) {
    clearLookupList();
    removeParameter(id);
}
