#include "Utils/Model/AppSettings/VParamChangeSubscriber.h"

#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/VParam.h"

void VParamChangeSubscriber::visitAbstractParam(AbstractParam& /*param*/) {
    VAssertDoAssertion(u"VParamChangeSubscriber::visitAbstractParam", __LINE__, "false");
}

void VParamChangeSubscriber::visitArrayParam(ArrayParam& param) {
    const ArrayParamInfo& info = param.getArrayParamInfo();
    if (info.getMinSize() != info.getMaxSize()) {
        return;
    }
    for (std::int32_t i = 0; i < param.getSize(); ++i) {
        if (AbstractParam* element = param[i]) {
            element->accept(*this);
        }
    }
}

void VParamChangeSubscriber::visitParamObject(ParamObject& param) {
    subscribeGroup(param);
    if (const AbstractParamList* params = param.getParamList()) {
        for (AbstractParam* child : *params) {
            if (child != nullptr) {
                child->accept(*this);
            }
        }
    }
}

void AddVParamChangeListeners::visitVParameter(VParam& param) {
    if (!param.hasVParamListener(*m_valueListener)) {
        param.addVParamListener(*m_valueListener);
    }
}

void AddVParamChangeListeners::subscribeGroup(ParamObject& group) {
    if (m_groupListener != nullptr) {
        group.addParamObjectListener(*m_groupListener);
    }
}

void RemoveVParamChangeListeners::visitVParameter(VParam& param) {
    if (param.hasVParamListener(*m_valueListener)) {
        param.removeVParamListener(*m_valueListener);
    }
}

void RemoveVParamChangeListeners::subscribeGroup(ParamObject& group) {
    if (m_groupListener != nullptr) {
        group.removeParamObjectListener(*m_groupListener);
    }
}
