#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"

#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

void BaseAddressParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitAddressVParamInfo);
}

void BaseAddressParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitAddressParam); }

InternationalString BaseAddressParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"BaseAddressParamInfo", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}
