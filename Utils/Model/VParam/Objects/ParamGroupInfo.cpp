#include "Utils/Model/VParam/Objects/ParamGroupInfo.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

void ParamGroupInfo::removeParameter(OwnedInfoList& infos, int id) {
    const auto it = std::find_if(infos.begin(), infos.end(), [id](const std::unique_ptr<AbstractParamInfo>& info) {
        return info && info->getId() == id;
    });
    if (it == infos.end()) {
        VAssertDoAssertion(u"ParamGroupInfo::removeParameters", __LINE__, "it != paramList.end()");
        return;
    }
    infos.erase(it);
}

void ParamGroupInfo::removeParameters(OwnedInfoList& infos, const std::vector<int>& ids) {
    for (int id : ids) {
        removeParameter(infos, id);
    }
}
