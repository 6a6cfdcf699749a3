#include "Utils/Model/VParam/AbstractParam.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"

void AbstractParam::validate(std::vector<Warning>&) const {}

bool AbstractParam::isParamRelevantForMerge(const VParamKey&) const { return true; }

void AbstractParam::setup(ParamObjectFactory*) {}

bool AbstractParam::mayParamBeAssigned(const VParamKey& key) const {
    VParamKey lookup(key);
    const AbstractParam* found = getParam(lookup);
    if (found == nullptr) {
        return false;
    }
    const AbstractParamInfo& info = found->getAbsParamInfo();
    return !info.isReadOnly() && !info.isStatus();
}

void AbstractParam::accept(AbstractParamVisitor& visitor) { visitor.visitAbstractParam(*this); }

std::uint16_t AbstractParam::getId() const { return getAbsParamInfo().getId(); }

const AbstractParam* AbstractParam::getParam(std::uint16_t id) const {
    VParamKey key(id);
    return getParam(key);
}

AbstractParam* AbstractParam::getEditableParam(std::uint16_t id) {
    VParamKey key(id);
    return getEditableParam(key);
}

AbstractParam* AbstractParam::getEditableParam(VParamKey& key) {
    // The lookup is the same for reading and writing; this object is writable, and so is
    // every parameter it holds.
    return const_cast<AbstractParam*>(getParam(key));
}

AbstractParam& AbstractParam::operator=(const AbstractParam&) {
    VAssertDoAssertion(u"AbstractParam::operator =", __LINE__, "false");
    return *this;
}
