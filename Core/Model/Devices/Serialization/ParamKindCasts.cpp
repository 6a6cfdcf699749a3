#include "Core/Model/Devices/Serialization/ParamKindCasts.h"

#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/VParam.h"

namespace {

class SingleValueFinder : public AbstractParamVisitor {
public:
    void visitVParameter(VParam& param) override { m_pValue = &param; }
    VParam* found() const { return m_pValue; }

private:
    VParam* m_pValue = nullptr;
};

}  // namespace

VParam* singleValueOf(AbstractParam& param) {
    SingleValueFinder finder;
    param.accept(finder);
    return finder.found();
}

const VParam* singleValueOf(const AbstractParam& param) {
    // Visiting needs a mutable parameter; the finder only takes its address.
    return singleValueOf(const_cast<AbstractParam&>(param));
}
